// The page around the game: it fetches the game behind a loading screen (loading.js), lays
// its own controls out beside the game (layout.js), keeps the player's folder in IndexedDB
// (savedGames.js) and the clock of a leaving page in localStorage, lets only one tab play,
// turns the browser's back, hide and show into the game's back key and background
// notifications, wakes the game's main loop on input, shares and opens links for the game,
// and offers the script player to JavaScript as numberplace.run(lines). Its texts and the
// facts it shares with the game come from the build (pageFacts.js).
'use strict';

(() => {
  const facts = window.numberplaceFacts;
  const notice = document.getElementById('notice');
  const query = new URLSearchParams(location.search);
  const language = query.get('lang') || '';
  const pageLanguage = (language || navigator.language || 'en').slice(0, 2).toLowerCase();
  const text = facts.texts[pageLanguage] || facts.texts.en;
  document.documentElement.lang = facts.texts[pageLanguage] ? pageLanguage : 'en';
  window.numberplaceLoading.label(text.page_loading);

  function say(message) {
    notice.textContent = message;
    notice.classList.add('shown');
  }

  // --- the player's folder in IndexedDB (savedGames.js) ----------------------------------
  const saves = window.numberplaceSavedGames;

  function loadFolder() {
    Module.addRunDependency('saved-games');
    saves.load(Module.FS, facts.folder).then(({carriedOver}) => {
      if (carriedOver) console.log('numberplace: the saved games of the earlier page were carried over');
      Module.removeRunDependency('saved-games');
    });
    saves.onFinished(error => {
      if (!Module._np_store_finished) return;
      Module.ccall('np_store_finished', null, ['string'], [error ? String(error.name || 'Error') : '']);
    });
  }

  // --- back key, leaving and coming back --------------------------------------------------
  // One history entry of our own: the browser's back takes it and the game gets the back key.
  // WebKit passes over entries pushed with no user gesture, so the entry is pushed from the
  // player's first touch or key; each back that takes it goes forward to it again at once,
  // so a back the game did not use (one under a question) never leaves the page. When the
  // game ends itself, the page leaves.
  let ended = false;
  let entryPushed = false;

  function pushEntry() {
    if (entryPushed || ended) return;
    entryPushed = true;
    history.pushState({numberplace: 'playing'}, '');
  }

  function keepHistoryEntry() {
    history.replaceState({numberplace: 'start'}, '');
    for (const type of ['pointerup', 'touchend', 'mouseup', 'keydown', 'click']) addEventListener(type, pushEntry, true);
    addEventListener('popstate', event => {
      if (ended || !entryPushed || (event.state && event.state.numberplace === 'playing')) return;
      history.forward();
      Module._np_back();
    });
  }

  function leave() {
    ended = true;
    say(text.page_ended);
    history.go(entryPushed ? -2 : -1);
  }

  // Input, a resize and coming back start the game's main loop again (it sleeps while
  // nothing is due). Listened to before the game's own handlers see the event.
  function wakeOnInput() {
    const wake = () => Module._np_wake && Module._np_wake();
    for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
                        'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus',
                        'blur']) {
      addEventListener(type, wake, {capture: true, passive: true});
    }
  }

  // The last event a phone surely sends is the page becoming hidden (the player switches away,
  // locks the screen, closes the tab): the game saves there and the store starts at once.
  // The store may not end before the page does (WebKit's does not), so the clock of the
  // puzzle in play is also kept in localStorage, written at once, and folded into the saved
  // games by the next start; showing the page again drops it.
  const clockKey = 'numberplace.leavingClock';

  function hide() {
    if (!Module._np_background) return;
    Module._np_background(1);
    saves.storeChangedFiles();
    const clock = Module.ccall('np_clock', 'string', [], []);
    try {
      if (clock) localStorage.setItem(clockKey, clock);
      else localStorage.removeItem(clockKey);
    } catch { /* a private window */ }
  }

  function show() {
    if (!Module._np_background) return;
    try { localStorage.removeItem(clockKey); } catch { /* a private window */ }
    Module._np_background(0);
  }

  function foldInLeavingClock() {
    let clock = null;
    try { clock = localStorage.getItem(clockKey); } catch { /* a private window */ }
    const [question, seconds] = (clock || '').split(' ').map(Number);
    if (Number.isInteger(question) && Number.isInteger(seconds)) Module._np_fold_clock(question, seconds);
    try { localStorage.removeItem(clockKey); } catch { /* a private window */ }
  }

  function followVisibility() {
    document.addEventListener('visibilitychange', () => (document.hidden ? hide() : show()));
    addEventListener('pagehide', hide);
    addEventListener('pageshow', event => {
      if (event.persisted && !document.hidden) show();
    });
  }

  // --- keeping progress safe (keepSafe.js) -----------------------------------------------
  // A loaded copy replaces the database in IndexedDB, and the page starts again from it.
  function keepSafe(running) {
    window.numberplaceKeepSafe.start({
      text, running, controls: document.getElementById('controls'), download,
      reloadWith: async (name, bytes) => {
        if (!await saves.replaceAndHold(name, bytes)) return false;
        ended = true;
        location.reload();
        return true;
      },
    });
  }

  // --- sharing and links ------------------------------------------------------------------
  function canShare() {
    return typeof navigator.share === 'function' || !!(navigator.clipboard && navigator.clipboard.writeText);
  }

  function download(bytes, name, type = 'image/jpeg') {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  async function shareNow(message, picturePath) {
    const bytes = picturePath ? Module.FS.readFile(picturePath) : null;
    const name = 'numberplace.jpg';
    const files = bytes ? [new File([bytes], name, {type: 'image/jpeg'})] : [];
    const filesShareable = files.length > 0 && navigator.canShare && navigator.canShare({files});
    if (typeof navigator.share === 'function' && (files.length === 0 || filesShareable)) {
      await navigator.share(filesShareable ? {text: message, files} : {text: message});
      return;
    }
    await navigator.clipboard.writeText(message);
    if (bytes) download(bytes, name);
  }

  function share(message, picturePath) {
    shareNow(message, picturePath).then(() => Module._np_share_finished(0), error => {
      console.log('numberplace: not shared:', error && error.message);
      Module._np_share_finished(1);
    });
  }

  function openInNewTab(url) {
    window.open(url, '_blank', 'noopener,noreferrer');
  }

  // --- the script player ------------------------------------------------------------------
  // Plays lines of the desktop harness's script language on the running game. Returns
  // {error, dumps: [{file, text}], shots: [{file, png}]}: error is '' or the message naming
  // the bad line; a dump's text is its JSON, a shot's png its bytes.
  function run(lines) {
    const script = Array.isArray(lines) ? lines.join('\n') : String(lines);
    const error = Module.ccall('np_run', 'string', ['string'], [script]);
    const result = {error, dumps: [], shots: []};
    for (const line of script.split('\n')) {
      const words = line.trim().match(/^(dump|shot)\s+(.+)$/);
      if (!words) continue;
      try {
        if (words[1] === 'dump') result.dumps.push({file: words[2], text: Module.FS.readFile(words[2], {encoding: 'utf8'})});
        else result.shots.push({file: words[2], png: Module.FS.readFile(words[2])});
      } catch (missing) { /* the line failed; error says so */ }
    }
    return result;
  }

  // --- start ------------------------------------------------------------------------------
  const numberplace = window.numberplace = {
    run, whenStored: () => saves.whenStored(), stores: 0, storedBytes: 0, lastStoredAt: 0, frames: 0, firstFrameAt: 0, started: false,
  };

  // The large files are fetched by the page, counted for the loading screen: the WebAssembly
  // compiles as it arrives, and the data packages are handed over whole. The Japanese or the
  // Korean faces come only for a page in that language.
  function fetchGame() {
    const faces = ['ja', 'ko'].includes(pageLanguage) ? `numberplace-${pageLanguage}` : '';
    const packages = ['numberplace-game.data', ...(faces ? [faces + '.data'] : [])];
    const downloads = window.numberplaceLoading.fetchAll(['numberplace-game.wasm', ...packages], facts.sizes);
    const wasm = downloads.get('numberplace-game.wasm');
    Module.instantiateWasm = (imports, receive) => {
      wasm.then(response => WebAssembly.instantiateStreaming(response, imports))
        .then(({instance, module}) => receive(instance, module), cannotStart);
      return {};
    };
    Promise.all(packages.map(name => downloads.get(name).then(response => response.arrayBuffer()))).then(buffers => {
      const preloaded = new Map(packages.map((name, i) => [name, buffers[i]]));
      Module.getPreloadedPackage = name => {
        const buffer = preloaded.get(name) || null;
        preloaded.delete(name);
        return buffer;
      };
      if (faces) addScript(faces + '.js');
      addScript('numberplace-game.js');
    }, cannotStart);
  }

  function addScript(name) {
    const script = document.createElement('script');
    script.src = name;
    script.async = false;
    script.onerror = cannotStart;
    document.body.appendChild(script);
  }

  function cannotStart(error) {
    console.error('numberplace: cannot start:', error && (error.message || error.type));
    say(text.page_failed);
  }

  function start() {
    let gameRuns;
    const running = new Promise(resolve => { gameRuns = resolve; });
    window.Module = {
      canvas: document.getElementById('canvas'),
      // The language (empty: the browser's), then "debug" for the store's debug lines (?debug).
      arguments: [language, ...(query.has('debug') ? ['debug'] : [])],
      preRun: [loadFolder],
      postMainLoop() {
        numberplace.frames += 1;
        if (!numberplace.firstFrameAt) {
          numberplace.firstFrameAt = performance.now();
          numberplace.started = true;
          Module.canvas.classList.add('running');
          window.numberplaceLoading.finish();
          keepOffline();
        }
      },
      print: line => console.log(line),
      printErr: line => console.error(line),
      onAbort: () => say(text.page_failed),
    };
    window.numberplacePage = {
      log: line => console.log(line), launched: () => { foldInLeavingClock(); gameRuns(); }, cannotLaunch: cannotStart, openInNewTab, canShare, share, leave,
      storeIfChanged: saves.storeChangedFiles, storeBlocks: saves.storeBlocks, storing: saves.storing,
    };
    Module.numberplacePage = window.numberplacePage;
    keepHistoryEntry();
    wakeOnInput();
    followVisibility();
    keepSafe(running);
    fetchGame();
    document.getElementById('canvas').focus();
  }

  // One tab plays at a time: a second one would store its own copy of the folder over the
  // first one's saves. The lock is held for as long as the page lives.
  function startAlone() {
    if (navigator.locks) {
      navigator.locks.request('numberplace', {ifAvailable: true}, lock => {
        if (!lock) {
          numberplace.refused = true;
          say(text.page_busy);
          return undefined;
        }
        start();
        return new Promise(() => {});
      });
      return;
    }
    // Browsers without Web Locks: ask the other tabs, and play only if none answers.
    const channel = new BroadcastChannel('numberplace');
    let answered = false;
    channel.onmessage = event => {
      if (event.data === 'playing?' && numberplace.started) channel.postMessage('playing');
      if (event.data === 'playing') answered = true;
    };
    channel.postMessage('playing?');
    setTimeout(() => {
      if (answered) {
        numberplace.refused = true;
        say(text.page_busy);
      } else {
        start();
      }
    }, 300);
  }

  // Kept for offline play by the service worker, registered once the game runs, so that its
  // copies do not compete with the game's own download.
  function keepOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('service-worker.js').catch(error =>
      console.log('numberplace: no offline play:', error && error.message));
  }

  window.numberplaceLayout.start();
  startAlone();
})();
