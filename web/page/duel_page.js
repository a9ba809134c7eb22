// The page around the game: checks for WebGL2, shows the download's progress, loads the
// player's saved data (IndexedDB) before the game starts, writes it back after every save and
// when the page is hidden, and passes the address's query to the game:
//   ?autoplay=PLAN&seed=N&trace=1&speed=max&remote-config=URL&verbose=1
"use strict";

(function () {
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

  // A browser without WebGL2 gets a clear sentence instead of a broken page.
  const probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    fail("Revolver Duel needs WebGL 2, which this browser does not offer (or has switched " +
         "off). Try a current Chrome, Firefox or Safari, with hardware acceleration on.");
    return;
  }
  const lose = probe.getExtension("WEBGL_lose_context");
  if (lose) lose.loseContext();

  // What the game is asked to do, as its command line.
  const args = [];
  if (query.get("autoplay")) args.push("--autoplay", query.get("autoplay"));
  if (query.get("seed")) args.push("--seed", query.get("seed"));
  if (query.get("trace") === "1") args.push("--trace");
  if (query.get("speed")) args.push("--speed", query.get("speed"));
  if (query.get("verbose") === "1") args.push("--verbose");
  // The remote configuration: the shipped document beside this page, unless the address
  // names another one (tests).
  args.push("--remote-config",
            query.get("remote-config") || new URL("remote_config.json", location.href).href);

  // Progress: the wasm file and the data package, by bytes.
  const progress = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    if (total > 0) fill.style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
  }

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
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    },
    // The wasm file is fetched here so that its bytes count on the bar.
    instantiateWasm: (imports, receive) => {
      fetch("duel.wasm").then(async (response) => {
        if (!response.ok) throw new Error("duel.wasm: HTTP " + response.status);
        const total = Number(response.headers.get("Content-Length")) || 0;
        progress.wasm = [0, total];
        const reader = response.body.getReader();
        const chunks = [];
        let got = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          got += value.length;
          progress.wasm = [got, Math.max(total, got)];
          showProgress();
        }
        const bytes = new Uint8Array(got);
        let at = 0;
        for (const c of chunks) { bytes.set(c, at); at += c.length; }
        const result = await WebAssembly.instantiate(bytes, imports);
        receive(result.instance, result.module);
      }).catch((e) => fail("The game could not be loaded: " + e.message));
      return {};
    },
    // Before main: the saved data (preference store, remote configuration, analytics
    // records) is read back from IndexedDB into /data.
    preRun: [() => {
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      addRunDependency("duel-data");
      FS.syncfs(true, (err) => {
        if (err) console.warn("duel: reading the saved data from IndexedDB failed: " + err);
        removeRunDependency("duel-data");
      });
    }],
    duelSyncData: syncData,
    // True when no write-back runs or waits (tests wait for it before a reload).
    duelSyncIdle: () => !syncing && !again,
    duelSyncRequests: () => syncRequests,
    duelReady: () => {
      fill.style.width = "100%";
      overlay.classList.add("gone");
      document.body.dataset.state = "running";
    },
    duelFatal: (message) => {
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

  const script = document.createElement("script");
  script.src = "duel.js";
  script.onerror = () => fail("The game could not be loaded (duel.js).");
  document.body.appendChild(script);
})();
