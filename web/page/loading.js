// The loading screen, shown from the first paint until the game draws its first frame: the
// game's name and a progress bar of its large files (the sizes the build wrote into
// pageFacts.js), counted as their bytes arrive.
'use strict';

window.numberplaceLoading = (() => {
  const screen = document.getElementById('loading');
  const bar = document.getElementById('progress');
  const done = document.getElementById('progress-done');
  const received = new Map();
  let expected = 0;

  function show() {
    const count = [...received.values()].reduce((sum, bytes) => sum + bytes, 0);
    const percent = expected ? Math.min(100, Math.floor(100 * count / expected)) : 0;
    bar.setAttribute('aria-valuenow', String(percent));
    done.style.width = `${percent}%`;
  }

  // The response of `name` whose body is counted as it arrives. It is read at once, whether or
  // not the game has asked for it yet, so no download waits for another.
  async function counted(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const type = name.endsWith('.wasm') ? 'application/wasm' : response.headers.get('Content-Type') || '';
    const reader = response.body.getReader();
    const pump = async controller => {
      try {
        for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) {
          received.set(name, (received.get(name) || 0) + chunk.value.length);
          show();
          controller.enqueue(chunk.value);
        }
        controller.close();
      } catch (error) {
        controller.error(error);
      }
    };
    const body = new ReadableStream({start: controller => { pump(controller); }});
    return new Response(body, {headers: {'Content-Type': type}});
  }

  // Starts fetching the files; name -> promise of its counted response.
  function fetchAll(names, sizes) {
    expected = names.reduce((sum, name) => sum + (sizes[name] || 0), 0);
    return new Map(names.map(name => [name, counted(name)]));
  }

  function label(text) {
    bar.setAttribute('aria-label', text);
  }

  function finish() {
    screen.hidden = true;
  }

  return {fetchAll, label, finish};
})();
