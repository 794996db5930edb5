// Keeping the player's progress in a browser that may throw its storage away (under storage
// pressure, or Safari after 7 days without a visit for a site not on the home screen): the page
// asks for persistent storage and records the answer, tells the player once how to keep their
// progress safe where it is neither installed nor persistent, and offers a small control
// beside the game's area to download gamedata.db and to load a copy back (checked to be a
// game database, and only after the player agrees to replace theirs).
'use strict';

window.numberplaceKeepSafe = (() => {
  const toldKey = 'numberplace.keepSafeTold';
  const persistedKey = 'numberplace.storagePersisted';
  const database = `${numberplaceFacts.folder}/gamedata.db`;
  // Firefox never settles the question in some settings (headless): no answer in time is no.
  const persistenceDeadline = 3000;
  const checkedCopy = '/tmp/numberplace-loaded.db';

  const remembered = key => { try { return localStorage.getItem(key); } catch { return null; } };
  const remember = (key, value) => { try { localStorage.setItem(key, value); } catch { /* a private window */ } };

  const installed = () => matchMedia('(display-mode: standalone)').matches || navigator.standalone === true;

  // True when the browser keeps this site's storage until the player clears it.
  async function askPersistence() {
    if (!navigator.storage || !navigator.storage.persist) return false;
    try {
      const deadline = new Promise(resolve => setTimeout(() => resolve(null), persistenceDeadline));
      const answer = (async () => await navigator.storage.persisted() || navigator.storage.persist())();
      const persisted = await Promise.race([answer, deadline]);
      if (persisted === null) {
        console.log('numberplace: the browser did not answer whether storage is kept');
        return false;
      }
      remember(persistedKey, persisted ? 'yes' : 'no');
      console.log('numberplace: storage persistent:', persisted);
      return persisted;
    } catch {
      return false;
    }
  }

  function element(type, properties, ...children) {
    const made = Object.assign(document.createElement(type), properties);
    made.append(...children);
    return made;
  }

  // `text`: the page's texts in the player's language; `running`: settles once the game runs
  // (the control waits for it); `controls`: where the page's controls go.
  function start({text, running, controls, download, reloadWith}) {
    const panel = element('div', {id: 'saves-panel', hidden: true});
    const button = element('button', {id: 'saves', type: 'button', textContent: text.saves, disabled: true});
    const picker = element('input', {type: 'file', accept: '.db,application/vnd.sqlite3,application/x-sqlite3', hidden: true});
    const keep = element('button', {type: 'button', textContent: text.saves_keep});
    const load = element('button', {type: 'button', textContent: text.saves_load});
    const close = element('button', {type: 'button', textContent: text.saves_close});
    panel.append(keep, load, close, picker);
    controls.append(button);
    document.body.append(panel);
    running.then(() => { button.disabled = false; });

    button.onclick = () => { panel.hidden = !panel.hidden; };
    close.onclick = () => { panel.hidden = true; };
    keep.onclick = () => {
      download(Module.FS.readFile(database), 'gamedata.db', 'application/vnd.sqlite3');
      panel.hidden = true;
    };
    load.onclick = () => picker.click();
    picker.onchange = async () => {
      const file = picker.files[0];
      picker.value = '';
      panel.hidden = true;
      if (!file) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      // A copy from the desktop keeps a write-ahead log (empty at rest); the page's database
      // keeps a rollback journal: the header's two version bytes say which.
      if (bytes.length > 19 && bytes[18] === 2 && bytes[19] === 2) bytes[18] = bytes[19] = 1;
      Module.FS.writeFile(checkedCopy, bytes);
      const problem = Module.ccall('np_check_database', 'string', ['string'], [checkedCopy]);
      Module.FS.unlink(checkedCopy);
      if (problem) {
        alert(text.saves_not_game.replace('%s', text['saves_' + problem] || problem));
        return;
      }
      if (!confirm(text.saves_ask.replace('%s', file.name))) return;
      if (!await reloadWith('gamedata.db', bytes)) alert(text.saves_not_loaded);
    };

    askPersistence().then(persisted => {
      numberplace.storagePersisted = persisted;
      if (persisted || installed() || remembered(toldKey)) return;
      remember(toldKey, 'yes');
      const hint = element('div', {id: 'keep-safe', role: 'status'}, element('p', {textContent: text.keep_safe_hint}),
                           element('button', {type: 'button', textContent: text.ok, onclick: () => hint.remove()}));
      controls.append(hint);
    });
  }

  return {start};
})();
