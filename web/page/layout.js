// The page's own controls (the Saves button, the hint on keeping progress) sit beside the
// game's area, never over it. The game letterboxes its 320 x 548 design into the canvas: the
// controls take a band above it or beside it, whichever leaves the game larger, and the canvas
// is what is left. Where the letterbox had room for the band the game keeps its size.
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
    Object.assign(canvas.style, way === 'above'
      ? {left: '0px', top: `${above}px`, width: `${width}px`, height: `${height - above}px`}
      : {left: '0px', top: '0px', width: `${width - beside}px`, height: `${height}px`});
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
