"use strict";
// The reference for a paced race: four small pictures moved across a canvas of the window's size
// (?width=...&height=...&seconds=...) every frame in plain JavaScript, for as long as asked;
// the body is then marked "over".
const query = new URLSearchParams(location.search);
const width = Number(query.get("width")), height = Number(query.get("height"));
const seconds = Number(query.get("seconds"));
const canvas = document.getElementById("drawn");
canvas.style.width = width + "px";
canvas.style.height = height + "px";
canvas.width = Math.round(width * devicePixelRatio);
canvas.height = Math.round(height * devicePixelRatio);
const context = canvas.getContext("2d");
context.setTransform(devicePixelRatio, 0, 0, devicePixelRatio, 0, 0);
context.imageSmoothingEnabled = false;

// A car's size, about the sprites'.
const carWidth = 64, carHeight = 32;
const cars = ["#ff0000", "#00ff00", "#0000ff", "#ff8000"].map((colour, k) => {
  const picture = document.createElement("canvas");
  picture.width = carWidth;
  picture.height = carHeight;
  const drawing = picture.getContext("2d");
  drawing.fillStyle = colour;
  drawing.fillRect(4, 4, carWidth - 8, carHeight - 8);
  return { picture, x: 16, y: 24 + k * (carHeight + 16) };
});

context.fillStyle = "#c0c0c0";
context.fillRect(0, 0, width, height);
let end;

function frame(time) {
  if (end === undefined) end = time + seconds * 1000;
  for (const car of cars) {
    context.fillRect(car.x, car.y, carWidth, carHeight);
    car.x = 16 + (car.x - 16 + 1 + Math.random() * 3) % (width - carWidth - 32);
    context.drawImage(car.picture, car.x, car.y);
  }
  if (time < end) requestAnimationFrame(frame);
  else document.body.dataset.over = "1";
}
requestAnimationFrame(frame);
