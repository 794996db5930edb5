// The page around the game: it keeps the player's folder in IndexedDB (savedGames.js), lets
// only one tab play, turns the browser's back, hide and show into the game's back key and
// background notifications, wakes the game's main loop on input, shares and opens links for
// the game, and offers the script player to JavaScript as numberplace.run(lines).
'use strict';

(() => {
  const writableDir = '/data';
  const notice = document.getElementById('notice');

  const texts = {
    en: {busy: 'NumberPlace is already open in another tab or window. Play on there, or close it and reload this page.',
         ended: 'NumberPlace has ended. Reload the page to play again.',
         failed: 'NumberPlace could not start in this browser.'},
    ja: {busy: 'NumberPlace はほかのタブかウィンドウで開いています。そちらで遊ぶか、閉じてからこのページを再読み込みしてください。',
         ended: 'NumberPlace を終了しました。もう一度遊ぶにはページを再読み込みしてください。',
         failed: 'このブラウザでは NumberPlace を開始できませんでした。'},
    ko: {busy: 'NumberPlace가 다른 탭이나 창에서 이미 열려 있습니다. 그곳에서 플레이하거나, 닫은 뒤 이 페이지를 새로 고치세요.',
         ended: 'NumberPlace가 종료되었습니다. 다시 플레이하려면 페이지를 새로 고치세요.',
         failed: '이 브라우저에서 NumberPlace를 시작할 수 없습니다.'},
  };
  const query = new URLSearchParams(location.search);
  const language = query.get('lang') || '';
  const pageLanguage = (language || navigator.language || 'en').slice(0, 2);
  const text = texts[pageLanguage] || texts.en;

  function say(message) {
    notice.textContent = message;
    notice.classList.add('shown');
  }

  // --- the player's folder in IndexedDB (savedGames.js) ----------------------------------
  const saves = window.numberplaceSavedGames;

  function loadFolder() {
    Module.addRunDependency('saved-games');
    saves.load(Module.FS, writableDir).then(({carriedOver}) => {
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
  // player's first touch or key, and again from the first one after each back it took. When
  // the game ends itself, the page leaves.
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
    addEventListener('popstate', () => {
      if (ended || !entryPushed) return;
      entryPushed = false;
      Module._np_back();
    });
  }

  function leave() {
    ended = true;
    say(text.ended);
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
  function followVisibility() {
    document.addEventListener('visibilitychange', () => {
      if (Module._np_background) Module._np_background(document.hidden ? 1 : 0);
      if (document.hidden) saves.storeChangedFiles();
    });
    addEventListener('pagehide', () => {
      if (Module._np_background) Module._np_background(1);
      saves.storeChangedFiles();
    });
    addEventListener('pageshow', event => {
      if (event.persisted && !document.hidden && Module._np_background) Module._np_background(0);
    });
  }

  // --- keeping progress safe (keepSafe.js) -----------------------------------------------
  // A loaded copy replaces the database in IndexedDB, and the page starts again from it.
  function keepSafe() {
    window.numberplaceKeepSafe.start({
      files: Module.FS, language: pageLanguage, download,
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

  function start() {
    window.Module = {
      canvas: document.getElementById('canvas'),
      // The language (empty: the browser's), then "debug" for the store's debug lines (?debug).
      arguments: [language, ...(query.has('debug') ? ['debug'] : [])],
      preRun: [loadFolder],
      postRun: [keepSafe],
      postMainLoop() {
        numberplace.frames += 1;
        if (!numberplace.firstFrameAt) {
          numberplace.firstFrameAt = performance.now();
          numberplace.started = true;
        }
      },
      print: line => console.log(line),
      printErr: line => console.error(line),
      onAbort: () => say(text.failed),
    };
    window.numberplacePage = {
      log: line => console.log(line), openInNewTab, canShare, share, leave,
      storeIfChanged: saves.storeChangedFiles, storeBlocks: saves.storeBlocks, storing: saves.storing,
    };
    Module.numberplacePage = window.numberplacePage;
    keepHistoryEntry();
    wakeOnInput();
    followVisibility();
    const game = document.createElement('script');
    game.src = 'numberplace-game.js';
    game.onerror = () => say(text.failed);
    document.body.appendChild(game);
    document.getElementById('canvas').focus();
  }

  // One tab plays at a time: a second one would store its own copy of the folder over the
  // first one's saves. The lock is held for as long as the page lives.
  function startAlone() {
    if (navigator.locks) {
      navigator.locks.request('numberplace', {ifAvailable: true}, lock => {
        if (!lock) {
          numberplace.refused = true;
          say(text.busy);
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
        say(text.busy);
      } else {
        start();
      }
    }, 300);
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('service-worker.js').catch(error =>
      console.log('numberplace: no offline play:', error && error.message));
  }
  startAlone();
})();
