// The page around the game: checks for WebGL2, downloads and compiles the game while it makes
// the WebGL context, shows the download's progress, loads the player's saved data (IndexedDB)
// before the game starts, writes it back after every save and when the page is hidden, and
// passes the address's query to the game:
//   ?autoplay=PLAN&seed=N&trace=1&speed=max&remote-config=URL&config=NAME&verbose=1&resolution=full
"use strict";

(function () {
  // Where the start-up's wall time goes, for tests and benchmarks: each step's time in
  // milliseconds since the navigation began; the game's own steps also carry the game time
  // and frames it had run by then.
  const startup = { marks: {} };
  window.gameStartup = startup;
  // Each mark is a user timing as well, so that it shows in the browser's performance traces.
  function mark(name, extra) {
    if (name in startup.marks) return;
    startup.marks[name] = Object.assign({ at: performance.now() }, extra);
    if (performance.mark) performance.mark("game:" + name);
  }
  mark("page");

  const overlay = document.getElementById("overlay");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const query = new URLSearchParams(location.search);

  function fail(message) {
    overlay.classList.add("failed");
    overlay.classList.remove("gone");
    status.textContent = message;
  }

  const noWebGL2 = "Revolver Duel needs WebGL 2, which this browser does not offer (or has " +
                   "switched off). Try a current Chrome, Firefox or Safari, with hardware " +
                   "acceleration on.";
  // A browser without WebGL2 at all gets a clear sentence and downloads nothing.
  if (typeof WebGL2RenderingContext === "undefined") {
    fail(noWebGL2);
    return;
  }

  // ?config=NAME: overrides of the game's settings (analytics endpoints and keys, ...), as
  // duel --config takes them, from a JSON document on this page's own site. Only a relative
  // path is taken: a link must not be able to make the page send the game's keys to another
  // host. Anything else is one console error, and the shipped settings stay.
  const configName = query.get("config");
  let settings = null;  // a promise of the document's text, or of null
  if (configName !== null) {
    const refuse = (why) => {
      console.error(`duel: ?config=${configName}: ${why}; playing with the shipped settings`);
      return null;
    };
    let url = null;
    // A scheme ("https:", "javascript:") or a leading slash ("//host", "/x") is not relative.
    if (configName && !/^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(configName) && !/^[\\/]/.test(configName)) {
      try { url = new URL(configName, location.href); } catch { url = null; }
    }
    if (!url || url.origin !== location.origin) {
      refuse("only a relative path to a document on this page's own site is taken");
    } else {
      settings = fetch(url, { credentials: "same-origin", cache: "no-cache" }).then(async (r) => {
        // A redirect to another site is refused like an address there.
        if (new URL(r.url).origin !== location.origin)
          return refuse("the document was redirected to another site");
        if (!r.ok) return refuse("the document could not be read (HTTP " + r.status + ")");
        return r.text();
      }, (e) => refuse("the document could not be read (" + e.message + ")"));
    }
  }

  // The bundle's files (versioned names) and their sizes as files, from index.html.
  let bundle = { files: { js: "duel.js", wasm: "duel.wasm", data: "duel.data" }, sizes: {} };
  try {
    bundle = JSON.parse(document.getElementById("game-bundle").textContent);
  } catch { /* an unbuilt page: the plain names, sizes from the server */ }

  // Progress: the three downloads, by the bytes of each file that have arrived. A compressed
  // transfer's Content-Length counts compressed bytes while the body counts the file's, so
  // the totals are the files' own sizes from the bundle, and the server's length only when
  // it sends the file as it is.
  const progress = { js: [0, 0], wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    let done = 0, total = 0;
    for (const [got, size] of Object.values(progress)) done += got, total += size;
    if (total > 0) fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
  }

  // The three downloads start at once, before the WebGL context below is made (which can take
  // a good part of a second on a first start), and the wasm file is compiled while it arrives.
  const downloads = new AbortController();
  // The file's body as a response of `type` (so a server's own type for it does not matter),
  // its bytes counted on the bar as they arrive. With `keep`, the server's own response when
  // its type is already `type`: a response with its address lets the browser keep the
  // compiled code for the next launch (a made-up one is compiled anew each time), and a copy
  // of it is what is counted.
  function download(slot, type, keep = false) {
    const file = bundle.files[slot];
    return fetch(file, { signal: downloads.signal }).then((response) => {
      if (!response.ok) throw new Error(file + ": HTTP " + response.status);
      const encoded = (response.headers.get("Content-Encoding") || "identity") !== "identity";
      const total = bundle.sizes[slot] ||
                    (encoded ? 0 : Number(response.headers.get("Content-Length")) || 0);
      progress[slot] = [0, total];
      let got = 0;
      const own = keep && (response.headers.get("Content-Type") || "").split(";")[0].trim() === type;
      const counted = own ? response.clone() : response;
      const body = counted.body.pipeThrough(new TransformStream({
        transform(chunk, controller) {
          got += chunk.length;
          progress[slot] = [got, Math.max(total, got)];
          showProgress();
          if (!own) controller.enqueue(chunk);
        },
        flush() { mark(slot + "Downloaded"); },
      }));
      if (!own) return new Response(body, { headers: { "Content-Type": type } });
      body.pipeTo(new WritableStream()).catch(() => {});
      return response;
    });
  }
  const wasm = download("wasm", "application/wasm", true);
  const wasmModule = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(wasm)
      : wasm.then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
  wasmModule.catch(() => {});  // a failure is reported where the module is used
  const dataPackage = download("data", "application/octet-stream").then((r) => r.arrayBuffer());
  // The loader script is counted here and run from its own address (below), which the
  // browser then takes from its cache, with the compiled code of the last launch.
  const loaderScript = download("js", "text/javascript").then((r) => r.arrayBuffer());
  let dataBuffer = null;

  // The game's WebGL2 context, made here on its canvas so that it is ready when the game
  // starts (which takes it over as it is); the attributes are the ones the game asks for
  // (engine/backends/web/web_canvas.cpp). A browser that cannot make one gets the sentence.
  const gl = canvas.getContext("webgl2", {
    alpha: false, depth: true, stencil: false, antialias: true, premultipliedAlpha: false,
    preserveDrawingBuffer: false, powerPreference: "high-performance",
  });
  mark("webgl");
  if (!gl) {
    downloads.abort();
    fail(noWebGL2);
    return;
  }

  // What the game is asked to do, as its command line.
  const args = [];
  // A link that sets the bot playing plays on a store of its own (IndexedDB's database is
  // named after the folder), never on the player's money; and a seed repeats only the bot's
  // game: a person's luck is their own.
  const autoplay = query.get("autoplay");
  const dataFolder = autoplay ? "/autoplay-data" : "/data";
  if (autoplay) args.push("--autoplay", autoplay, "--data-dir", dataFolder);
  if (query.get("seed") && autoplay) {
    args.push("--seed", query.get("seed"));
  } else if (query.get("seed")) {
    console.error("duel: ?seed= is only for ?autoplay=; playing with fresh luck");
  }
  if (query.get("trace") === "1") args.push("--trace");
  if (query.get("speed")) args.push("--speed", query.get("speed"));
  if (query.get("verbose") === "1") args.push("--verbose");
  if (query.get("resolution") === "full") args.push("--fixed-resolution");
  // The remote configuration: the shipped document beside this page, unless the address
  // names another one on this page's own site (tests, a studio trying a document). A link must
  // not switch a player's ads or prices from elsewhere, nor hand the game a javascript: or
  // data: address: anything else is one console error, and the shipped document is fetched.
  const shippedRemote = new URL("remote_config.json", location.href).href;
  let remoteConfig = shippedRemote;
  const remoteName = query.get("remote-config");
  if (remoteName) {
    let url = null;
    try { url = new URL(remoteName, location.href); } catch { url = null; }
    if (url && /^https?:$/.test(url.protocol) && url.origin === location.origin) {
      remoteConfig = url.href;
    } else {
      console.error(`duel: ?remote-config=${remoteName}: only a document on this page's own ` +
                    "site is taken; playing with the shipped remote configuration");
    }
  }
  args.push("--remote-config", remoteConfig);

  // The player's data folder is IndexedDB's; one write-back runs at a time, and a request
  // that comes during one runs once it is done.
  let syncing = false, again = false;
  let syncRequests = 0;
  function syncData() {
    ++syncRequests;
    if (typeof FS === "undefined" || !FS.syncfs) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("duel: saving to IndexedDB failed: " + err);
      if (again) { again = false; syncData(); }
    });
  }

  // Asked once per page, and only of a browser that does not keep the storage already.
  let persistenceAsked = false;
  function askPersistence() {
    if (persistenceAsked || !navigator.storage || !navigator.storage.persist) return;
    persistenceAsked = true;
    navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
        .catch((e) => console.warn("duel: asking to keep the saved data failed: " + e));
  }

  // The service worker keeps this version of the game for the next visits and offline. It is
  // registered once the game runs, so that its download of the bundle (from the HTTP cache,
  // where the page's own downloads just put the versioned files) never competes with the
  // page's. A browser without workers (or a page on plain http from another host) plays as
  // before, from the network.
  function registerWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    // A launch of an installed version looks for a new one (one revalidated request when
    // there is none); a new one installs beside this one and takes over at the next launch.
    // (A first visit has just installed the newest.)
    const installed = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.register("service-worker.js")
        .then((registration) => installed && registration.update())
        .catch((e) => console.warn("duel: the offline copy could not be set up: " + e.message));
  }

  function line(text, isError) {
    if (isError && /^\[error\]/.test(text)) console.error(text);
    else if (isError) console.warn(text);
    else console.log(text);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => line(text, false),
    printErr: (text) => line(text, true),
    preinitializedWebGLContext: gl,
    // The data package, already fetched above (the loader script would fetch it again).
    getPreloadedPackage: () => {
      const buffer = dataBuffer;
      dataBuffer = null;
      return buffer;
    },
    instantiateWasm: (imports, receive) => {
      wasmModule.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
        mark("wasmReady");
        receive(instance, module);
      })).catch((e) => fail("The game could not be loaded: " + e.message));
      return {};
    },
    // Before main: the saved data (preference store, remote configuration, analytics
    // records) is read back from IndexedDB into the data folder.
    preRun: [() => {
      FS.mkdir(dataFolder);
      FS.mount(FS.filesystems.IDBFS, {}, dataFolder);
      addRunDependency("duel-data");
      FS.syncfs(true, (err) => {
        if (err) console.warn("duel: reading the saved data from IndexedDB failed: " + err);
        mark("savedDataRead");
        removeRunDependency("duel-data");
      });
      // The settings document goes where the game reads its --config file.
      if (settings) {
        addRunDependency("duel-settings");
        settings.then((text) => {
          if (text !== null) {
            FS.mkdirTree("/settings");
            FS.writeFile("/settings/config.json", text);
            args.push("--config", "/settings/config.json");
          }
          removeRunDependency("duel-settings");
        });
      }
    }],
    onRuntimeInitialized: () => mark("main"),
    gameStartupMark: (name, gameSeconds, frames) => mark(name, { game: gameSeconds, frames: frames }),
    // After each save of the game's: the save goes to IndexedDB, and the first one asks the
    // browser to keep the site's storage (a browser may otherwise evict the money to free
    // space).
    gameSyncData: () => {
      askPersistence();
      syncData();
    },
    // True when no write-back runs or waits (tests wait for it before a reload).
    gameSyncIdle: () => !syncing && !again,
    gameSyncRequests: () => syncRequests,
    gameReady: () => {
      fill.style.width = "100%";
      overlay.classList.add("gone");
      document.body.dataset.state = "running";
      registerWorker();
    },
    gameFatal: (message) => {
      document.body.dataset.state = "failed";
      fail("The game stopped: " + message);
    },
    onAbort: (what) => fail("The game stopped: " + what),
  };

  // A page about to be closed or hidden writes the player's data back first.
  addEventListener("pagehide", syncData);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") syncData();
  });
  // No pinch, double-tap zoom or page scroll on a phone.
  for (const type of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });

  // The loader script runs once the data package is in too, so that it takes it from here.
  Promise.all([loaderScript, dataPackage]).then(([, buffer]) => {
    dataBuffer = buffer;
    const script = document.createElement("script");
    script.src = bundle.files.js;
    script.onerror = () => fail("The game could not be loaded (" + bundle.files.js + ").");
    document.body.appendChild(script);
  }).catch((e) => fail("The game could not be loaded: " + e.message));
})();
