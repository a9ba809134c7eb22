#pragma once
// Where the persistent data folder needs a step of its own to outlive the process. Natively a
// written file is on disk and this does nothing; in the browser the folder is a copy in memory
// of the page's IndexedDB, which this writes back (asynchronously, coalescing calls that come
// while a write-back runs). Called after every commit of the preference store and after
// writes of other persistent files (the remote configuration's state, analytics records).
namespace engine {

/// Asks for the persistent data folder's latest writes to be made durable.
void SyncPersistentData();

}  // namespace engine
