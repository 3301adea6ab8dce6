"use strict";
// The browser's floor for a game's first frame: its page of plain HTML holds the canvas of the
// game's window and the same standard controls at the same places (bench_web.py writes it from
// the game's own page); this draws one rectangle and notes the frame that shows it.
const canvas = document.getElementById("drawn");
const width = parseInt(getComputedStyle(canvas).width), height = parseInt(getComputedStyle(canvas).height);
canvas.width = Math.round(width * devicePixelRatio);
canvas.height = Math.round(height * devicePixelRatio);
const context = canvas.getContext("2d");
context.fillStyle = "#c0c0c0";
context.fillRect(0, 0, canvas.width, canvas.height);
requestAnimationFrame(() => { window.firstFrameAt = performance.now(); });
