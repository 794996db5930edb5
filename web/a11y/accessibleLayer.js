// The accessible layer: what the game's screen shows, as elements a screen reader can read and
// activate (buttons, switches, the rows of a list, the board's squares row by row, texts,
// headings, the clock, a dialog with its text and buttons). The game tells it each time what
// can be reached changes (web/a11y/accessibleMirror.cpp); activating an element is a tap on
// its node. The layer is hidden from sight, behind the canvas, so it never stands over the game.
'use strict';

(() => {
  const layer = document.createElement('div');
  layer.id = 'accessible-layer';
  layer.style.cssText = 'position: fixed; left: 0; top: 0; width: 1px; height: 1px; overflow: hidden; ' +
    'clip-path: inset(50%); white-space: nowrap; z-index: -1;';
  document.body.appendChild(layer);

  const elements = new Map();  // id -> element, kept while its node stays
  let items = [];

  function make(role) {
    if (role === 'button') return document.createElement('button');
    if (role === 'switch') {
      const element = document.createElement('button');
      element.setAttribute('role', 'switch');
      return element;
    }
    if (role === 'text') return document.createElement('p');
    if (role === 'heading') return document.createElement('h2');
    const element = document.createElement('div');
    if (role === 'row') {
      element.setAttribute('role', 'listitem');
      element.appendChild(document.createElement('button'));
    } else if (role === 'cell') {
      element.setAttribute('role', 'gridcell');
      element.tabIndex = 0;
    } else if (role === 'dialog') {
      element.setAttribute('role', 'dialog');
      element.setAttribute('aria-modal', 'true');
      element.tabIndex = -1;
    } else {
      element.setAttribute('role', role);  // timer, grid
    }
    return element;
  }

  function elementFor({id, role, name, on}) {
    let element = elements.get(id);
    if (!element || element.dataset.role !== role) {
      element = make(role);
      element.dataset.role = role;
      element.dataset.id = id;
      elements.set(id, element);
    }
    const state = role === 'switch' ? 'aria-checked' : role === 'cell' ? 'aria-selected' : null;
    if (state && element.getAttribute(state) !== String(on)) element.setAttribute(state, String(on));
    const named = role === 'row' ? element.firstChild : element;
    if (role === 'dialog' || role === 'grid') {
      if (element.getAttribute('aria-label') !== name) element.setAttribute('aria-label', name);
    } else if (named.textContent !== name) {
      named.textContent = name;
    }
    return element;
  }

  // Moving an element takes the reader's focus off it: children are only put in place when
  // they differ.
  function arrange(container, children) {
    const now = [...container.children];
    if (now.length !== children.length || now.some((child, index) => child !== children[index])) {
      container.replaceChildren(...children);
    }
  }

  // Rows of a list that follow one another go in a list of their own; the squares of a grid,
  // in rows by their top edge. A group is known by its first member, so it stays as they do.
  const groups = new Map();

  function groupOf(kind, first) {
    const key = `${kind} ${first.id}`;
    let group = groups.get(key);
    if (!group) {
      group = document.createElement('div');
      group.setAttribute('role', kind);
      groups.set(key, group);
    }
    group.seen = true;
    return group;
  }

  function groupedChildren(inside) {
    const children = [];
    let members = null, lineKey = null;
    for (const item of inside) {
      const element = elementFor(item);
      const kind = item.role === 'row' ? 'list' : item.role === 'cell' ? 'row' : null;
      const key = kind === 'row' ? `row ${item.top}` : kind;
      if (kind === null) {
        lineKey = null;
        children.push(element);
        continue;
      }
      if (key !== lineKey) {
        lineKey = key;
        members = [];
        children.push({group: groupOf(kind, item), members});
      }
      members.push(element);
    }
    return children.map(child => {
      if (!child.group) return child;
      arrange(child.group, child.members);
      return child.group;
    });
  }

  // The screen changed under the reader's focus: it goes to a dialog that opened, else to the
  // first thing on the new screen, as soon as there is one.
  let focusLost = false;

  function refocus() {
    const first = layer.querySelector('[role=dialog], button, [tabindex]');
    if (first) first.focus({preventScroll: true});
    focusLost = !first;
  }

  function render() {
    const hadFocus = layer.contains(document.activeElement);
    const byParent = new Map();
    for (const item of items) {
      if (!byParent.has(item.parent)) byParent.set(item.parent, []);
      byParent.get(item.parent).push(item);
    }
    const seen = new Set(items.map(item => item.id));
    for (const id of [...elements.keys()]) if (!seen.has(id)) elements.delete(id);
    for (const group of groups.values()) group.seen = false;
    for (const item of items) {
      if (item.role === 'dialog' || item.role === 'grid') arrange(elementFor(item), groupedChildren(byParent.get(item.id) || []));
    }
    arrange(layer, groupedChildren(byParent.get(0) || []));
    for (const [key, group] of [...groups]) if (!group.seen) groups.delete(key);
    const focusNowhere = document.activeElement === document.body || document.activeElement === null;
    if ((hadFocus || focusLost) && focusNowhere) refocus();
  }

  // Tells the game's `call` the element `target` stands for (the first found by `selector`
  // from it outwards), then wakes the game's main loop.
  function tellGame(call, target, selector) {
    const element = target && target.closest(selector);
    if (!element || !window.Module || !Module[call]) return;
    Module[call](Number(element.dataset.id));
    Module._np_wake();
  }

  const activate = target => tellGame('_np_activate', target, '[data-id]');
  layer.addEventListener('click', event => activate(event.target));
  // A row the reader's focus comes to is brought to the middle of its list, so the rows beyond
  // the screen's edge come within reach one by one.
  layer.addEventListener('focusin', event => tellGame('_np_reveal', event.target, '[data-role=row]'));
  // Here Tab moves the focus from element to element, and Enter and Space activate the one
  // that has it, once; the game does not hear these keys as well (it would move its own key
  // frame, or press a dialog's first button). Every other key goes on to the game.
  for (const type of ['keydown', 'keypress', 'keyup']) {
    layer.addEventListener(type, event => {
      if (event.key !== 'Tab' && event.key !== 'Enter' && event.key !== ' ') return;
      event.stopPropagation();
      if (event.key === 'Tab') return;
      event.preventDefault();
      if (type === 'keydown' && !event.repeat) activate(event.target);
    });
  }

  window.numberplaceAccessible = {
    // The names are in the game's language, which a reader needs to say them right.
    begin(language) {
      layer.lang = language;
      items = [];
    },
    item(id, role, name, on, parent, top) { items.push({id, role, name, on, parent, top}); },
    end: render,
  };
})();
