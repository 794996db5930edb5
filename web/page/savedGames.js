// The player's folder kept in IndexedDB, in blocks of 4 KB: a move changes a few pages of
// gamedata.db, and only the blocks it changed are stored. The game's SQLite hands over the
// blocks of each transaction as it ends (storeBlocks); files written whole outside SQLite
// (the settings, a picture, a database copied or replaced) are found by comparing the folder
// with what was stored (storeChangedFiles). One IndexedDB transaction is in flight at a time,
// so each is stored on top of the one before; what changes meanwhile waits and goes in the
// next. A store that fails leaves the stored copy as it was, and the files it held are stored
// whole the next time. Earlier versions of the page kept the folder through emscripten's IDBFS
// in the database "/data": it is read once and carried over, and left as it was.
'use strict';

window.numberplaceSavedGames = (() => {
  const blockBytes = numberplaceFacts.blockBytes;
  const databaseName = 'numberplace';
  const oldFolderDatabase = '/data';
  const oldFolderStore = 'FILE_DATA';
  // SQLite's journals are never kept: each stored transaction is whole in IndexedDB already.
  const notKept = /-(journal|wal|shm)$/;

  let FS = null;
  let folder = '';
  let database = null;
  const stored = new Map();    // name -> {ino, size, mtime} of the file as last handed over
  const waiting = new Map();   // name -> Set of changed blocks, or 'whole'
  let inFlight = null;         // the promise of the transaction being stored
  let held = false;            // true once the folder is being replaced: nothing more is stored
  let storeSoon = false;       // a store is due once the game's call in progress returns
  const listeners = {finished: () => {}};

  const request = r => new Promise((resolve, reject) => {
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  });

  function openDatabase() {
    return new Promise(resolve => {
      let opening;
      try {
        opening = indexedDB.open(databaseName, 1);
      } catch (error) {
        console.error('numberplace: no IndexedDB here:', error && error.message);
        resolve(null);
        return;
      }
      opening.onupgradeneeded = () => {
        opening.result.createObjectStore('files', {keyPath: 'name'});
        opening.result.createObjectStore('blocks');
      };
      opening.onsuccess = () => resolve(opening.result);
      opening.onerror = () => {
        console.error('numberplace: cannot open the saved games:', opening.error && opening.error.message);
        resolve(null);
      };
      opening.onblocked = () => console.error('numberplace: the saved games are held by another tab');
    });
  }

  // name -> bytes of every file kept.
  async function readKept() {
    const transaction = database.transaction(['files', 'blocks'], 'readonly');
    const [files, keys, blocks] = await Promise.all([
      request(transaction.objectStore('files').getAll()),
      request(transaction.objectStore('blocks').getAllKeys()),
      request(transaction.objectStore('blocks').getAll()),
    ]);
    const contents = new Map(files.map(file => [file.name, new Uint8Array(file.size)]));
    keys.forEach(([name, index], i) => {
      const bytes = contents.get(name);
      if (bytes && index * blockBytes < bytes.length) bytes.set(blocks[i].subarray(0, bytes.length - index * blockBytes), index * blockBytes);
    });
    return contents;
  }

  // The folder as IDBFS kept it: name -> bytes; empty when there is none. Opening by name
  // alone would make an empty database where none was: that is undone at once.
  function readOldFolder() {
    return new Promise(resolve => {
      let opening;
      try {
        opening = indexedDB.open(oldFolderDatabase);
      } catch {
        resolve(new Map());
        return;
      }
      opening.onupgradeneeded = event => {
        if (event.oldVersion === 0) opening.transaction.abort();
      };
      opening.onerror = () => resolve(new Map());
      opening.onsuccess = async () => {
        const old = opening.result;
        const files = new Map();
        try {
          if (old.objectStoreNames.contains(oldFolderStore)) {
            const store = old.transaction([oldFolderStore], 'readonly').objectStore(oldFolderStore);
            const [keys, entries] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
            keys.forEach((key, i) => {
              const name = String(key).slice(folder.length + 1);
              if (String(key).startsWith(folder + '/') && !name.includes('/') && entries[i].contents) {
                files.set(name, new Uint8Array(entries[i].contents));
              }
            });
          }
        } catch (error) {
          console.error('numberplace: cannot read the saved games of the earlier page:', error && error.message);
        }
        old.close();
        resolve(files);
      };
    });
  }

  const pathOf = name => folder + '/' + name;

  function stateOf(name) {
    const stat = FS.stat(pathOf(name));
    return {ino: stat.ino, size: stat.size, mtime: stat.mtime.getTime()};
  }

  const sameState = (a, b) => !!a && !!b && a.ino === b.ino && a.size === b.size && a.mtime === b.mtime;

  function folderNames() {
    return FS.readdir(folder).filter(name => name !== '.' && name !== '..' && !notKept.test(name) &&
                                             FS.isFile(FS.stat(pathOf(name)).mode));
  }

  // The file's bytes, without copying them.
  function bytesOf(name) {
    const node = FS.lookupPath(pathOf(name)).node;
    return node.contents instanceof Uint8Array ? node.contents.subarray(0, node.usedBytes) : FS.readFile(pathOf(name));
  }

  function wait(name, blocks) {
    const already = waiting.get(name);
    if (blocks === 'whole' || already === 'whole') {
      waiting.set(name, 'whole');
      return;
    }
    const set = already || new Set();
    for (const block of blocks) set.add(block);
    waiting.set(name, set);
  }

  // Puts the file's changed blocks (all of them when 'whole') and its size into the stores of a
  // transaction, and removes the blocks past its end; the bytes put.
  function putFile(files, blocks, name, bytes, changed) {
    const count = Math.ceil(bytes.length / blockBytes);
    let put = 0;
    for (const block of changed === 'whole' ? Array.from({length: count}, (_, i) => i) : changed) {
      if (block >= count) continue;
      const data = bytes.slice(block * blockBytes, (block + 1) * blockBytes);
      blocks.put(data, [name, block]);
      put += data.length;
    }
    blocks.delete(IDBKeyRange.bound([name, count], [name, Infinity]));
    files.put({name, size: bytes.length});
    return put;
  }

  function removeFile(files, blocks, name) {
    blocks.delete(IDBKeyRange.bound([name, 0], [name, Infinity]));
    files.delete(name);
  }

  // Puts what waits into one transaction: the changed blocks of each file (all of them when
  // whole), the blocks past its end removed, its size; a file gone is removed.
  function storeWaiting() {
    if (inFlight || held || waiting.size === 0) return;
    const work = new Map(waiting);
    waiting.clear();
    let transaction, bytesPut = 0;
    try {
      if (!database) throw Object.assign(new Error('IndexedDB cannot be used here'), {name: 'UnknownError'});
      transaction = database.transaction(['files', 'blocks'], 'readwrite', {durability: 'strict'});
      const files = transaction.objectStore('files'), blocks = transaction.objectStore('blocks');
      for (const [name, changed] of work) {
        const bytes = FS.analyzePath(pathOf(name)).exists ? bytesOf(name) : null;
        if (bytes) bytesPut += putFile(files, blocks, name, bytes, changed);
        else removeFile(files, blocks, name);
      }
      // Sent now: a page being closed may not get to run the next task.
      if (transaction.commit) transaction.commit();
    } catch (error) {
      finish(work, error);
      return;
    }
    inFlight = new Promise(resolve => {
      transaction.oncomplete = () => resolve(null);
      transaction.onabort = () => resolve(transaction.error || new Error('the store was cancelled'));
    }).then(error => finish(work, error, bytesPut));
  }

  // After a failure the stored copy is the one before: what failed goes whole next time.
  function finish(work, error, bytesPut = 0) {
    inFlight = null;
    if (error) {
      console.error('numberplace: cannot store the saved games:', error.name, error.message);
      for (const name of work.keys()) {
        if (waiting.has(name)) waiting.set(name, 'whole');
        else stored.delete(name);
      }
    } else {
      numberplace.stores += 1;
      numberplace.storedBytes += bytesPut;
      numberplace.lastStoredAt = performance.now();
    }
    listeners.finished(error);
    storeWaiting();
  }

  // Hands a file over: its state from now on counts as stored.
  function handOver(name, blocks) {
    wait(name, blocks);
    if (FS.analyzePath(pathOf(name)).exists) stored.set(name, stateOf(name));
    else stored.delete(name);
  }

  // The blocks of a database that one SQLite transaction changed; stored right away, or right
  // after the store in flight. A file replaced since it was stored (a new node) goes whole.
  function storeBlocks(path, blocks) {
    const name = path.slice(folder.length + 1);
    const known = stored.get(name);
    handOver(name, known && known.ino === stateOf(name).ino ? blocks : 'whole');
    // A move's blocks (its one commit holds the result and the inputs) go in one transaction: it
    // starts as soon as the game's call returns, still inside the event that made the move.
    if (storeSoon) return;
    storeSoon = true;
    queueMicrotask(() => {
      storeSoon = false;
      storeWaiting();
    });
  }

  function storeChangedFiles() {
    if (!FS) return;
    const present = folderNames();
    for (const name of present) {
      if (!sameState(stored.get(name), stateOf(name))) handOver(name, 'whole');
    }
    for (const name of [...stored.keys()]) {
      if (!present.includes(name)) handOver(name, 'whole');
    }
    storeWaiting();
  }

  async function whenStored() {
    while (inFlight || waiting.size) {
      if (inFlight) await inFlight;
      else storeWaiting();
    }
  }

  // Stores `bytes` whole as the file `name` and stores nothing after it, for a page about to
  // start again from it. True once stored; on failure storing goes on as before.
  async function replaceAndHold(name, bytes) {
    held = true;
    while (inFlight) await inFlight;
    try {
      const transaction = database.transaction(['files', 'blocks'], 'readwrite', {durability: 'strict'});
      putFile(transaction.objectStore('files'), transaction.objectStore('blocks'), name, bytes, 'whole');
      await new Promise((resolve, reject) => {
        transaction.oncomplete = resolve;
        transaction.onabort = () => reject(transaction.error);
      });
      return true;
    } catch (error) {
      console.error('numberplace: cannot store the loaded copy:', error && error.message);
      held = false;
      storeWaiting();
      return false;
    }
  }

  // Fills the folder from IndexedDB (or, the first time, from the earlier page's IDBFS).
  async function load(fileSystem, folderPath) {
    FS = fileSystem;
    folder = folderPath;
    FS.mkdir(folder);
    database = await openDatabase();
    let files = new Map();
    try {
      if (database) files = await readKept();
    } catch (error) {
      console.error('numberplace: cannot read the saved games:', error && error.message);
    }
    let carriedOver = false;
    if (files.size === 0) {
      files = await readOldFolder();
      carriedOver = files.size > 0;
    }
    for (const [name, bytes] of files) {
      FS.writeFile(pathOf(name), bytes);
      if (carriedOver) handOver(name, 'whole');
      else stored.set(name, stateOf(name));
    }
    storeWaiting();
    return {carriedOver};
  }

  return {
    load, storeBlocks, storeChangedFiles, whenStored, replaceAndHold, blockBytes,
    storing: () => !!inFlight || held || waiting.size > 0,
    onFinished: callback => { listeners.finished = callback; },
  };
})();
