// The page's own controls (the Saves button, the hint on keeping progress) sit beside the
// game's area, never over it. The game shows its 320 x 548 design whole: the controls take a
// band above it or beside it, whichever leaves the game larger, and the game's area is the
// largest it can be in what is left. Where the letterbox had room for the band the game keeps
// its size.
'use strict';

window.numberplaceLayout = (() => {
  const design = {width: 320, height: 548};
  const scaleIn = (width, height) => Math.min(width / design.width, height / design.height);

  let controls = null;
  let canvas = null;

  // The band the controls need when laid out this way ('above' or 'beside'): its depth.
  function bandOf(way) {
    controls.className = way;
    return way === 'above' ? controls.offsetHeight : controls.offsetWidth;
  }

  function place() {
    const width = innerWidth, height = innerHeight;
    const empty = controls.childElementCount === 0;
    const above = empty ? 0 : bandOf('above');
    const beside = empty ? 0 : bandOf('beside');
    const way = scaleIn(width, height - above) >= scaleIn(width - beside, height) ? 'above' : 'beside';
    controls.className = way;
    const room = way === 'above' ? {x: 0, y: above, width, height: height - above}
                                 : {x: 0, y: 0, width: width - beside, height};
    // The canvas is the game's area itself, centred in the room: the page's background is the
    // letterbox, and the game draws no borders of its own (which would read its pixels back).
    const game = gameSize(room);
    Object.assign(canvas.style, {
      left: `${room.x + (room.width - game.width) / 2}px`, top: `${room.y + (room.height - game.height) / 2}px`,
      width: `${game.width}px`, height: `${game.height}px`,
    });
  }

  // The largest size of the design's shape in the room, in CSS pixels, that is whole device
  // pixels along its shorter side and within a device pixel of the design's shape along the
  // other, so the game fills every pixel of it.
  function gameSize(room) {
    const pixels = devicePixelRatio || 1;
    const scale = scaleIn(room.width, room.height);
    if (room.width / design.width <= room.height / design.height) {
      const across = Math.floor(design.width * scale * pixels);
      return {width: across / pixels, height: Math.ceil(design.height * across / design.width) / pixels};
    }
    const down = Math.floor(design.height * scale * pixels);
    return {width: Math.ceil(design.width * down / design.height) / pixels, height: down / pixels};
  }

  // Lays the page out now, on every resize and whenever a control comes or goes.
  function start() {
    controls = document.getElementById('controls');
    canvas = document.getElementById('canvas');
    place();
    addEventListener('resize', place);
    new MutationObserver(place).observe(controls, {childList: true});
  }

  // Where the game's design area is drawn, in CSS pixels of the page.
  function gameArea() {
    const box = canvas.getBoundingClientRect();
    const scale = scaleIn(box.width, box.height);
    return {x: box.left + (box.width - design.width * scale) / 2, y: box.top + (box.height - design.height * scale) / 2,
            width: design.width * scale, height: design.height * scale};
  }

  return {start, place, gameArea};
})();
