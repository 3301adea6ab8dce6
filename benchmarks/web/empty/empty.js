"use strict";
// What every game page does at the least before its first frame: a canvas of the form's size
// (?width=...&height=... in CSS pixels) at the device pixel ratio, filled once.
const size = new URLSearchParams(location.search);
const width = Number(size.get("width")), height = Number(size.get("height"));
const canvas = document.getElementById("drawn");
canvas.style.width = width + "px";
canvas.style.height = height + "px";
canvas.width = Math.round(width * devicePixelRatio);
canvas.height = Math.round(height * devicePixelRatio);
const context = canvas.getContext("2d");
context.fillStyle = "#c0c0c0";
context.fillRect(0, 0, canvas.width, canvas.height);
requestAnimationFrame(() => { window.firstFrameAt = performance.now(); });
