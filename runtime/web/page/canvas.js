// The canvas of the browser face's window: the primitives that the run time paints the drawn
// controls with, in logical pixels, and the canvas's fallback content that a screen reader reads of
// them. Every place, colour and size comes from the run time.
"use strict";

Object.assign(formFace, {
  pictures: [],   // canvases holding the pictures, by the C++ half's index
  spoken: [],     // the drawn controls' fallback elements, by the C++ half's index

  addPicture(index, width, height, rgba) {
    const picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    picture.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    this.pictures[index] = picture;
  },

  // A colour as CSS writes it, made once for each colour that the C++ half gives (0xRRGGBB):
  // the primitives of every frame take the same few.
  colours: new Map(),

  colourOf(rgb) {
    let colour = this.colours.get(rgb);
    if (colour === undefined) {
      colour = "#" + rgb.toString(16).padStart(6, "0");
      this.colours.set(rgb, colour);
    }
    return colour;
  },

  clip(x, y, width, height) {
    const context = this.context;
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
  },

  unclip() {
    this.context.restore();
  },

  fillRect(x, y, width, height, colour) {
    this.context.fillStyle = colour;
    this.context.fillRect(x, y, width, height);
  },

  drawPicture(index, x, y, width, height) {
    this.context.drawImage(this.pictures[index], 0, 0, width, height, x, y, width, height);
  },

  drawText(text, x, y, width, height, pixelSize, alignment, colour) {
    const context = this.context;
    context.save();
    context.beginPath();
    context.rect(x, y, width, height);
    context.clip();
    context.font = pixelSize + 'px "Form Sans"';
    context.fillStyle = colour;
    context.textBaseline = "top";
    context.textAlign = ["left", "right", "center"][alignment];
    const anchor = [x, x + width, x + width / 2][alignment];
    context.fillText(text, anchor, y + 1);
    context.restore();
  },

  drawLine(x1, y1, x2, y2, colour) {
    const context = this.context;
    if (x1 === x2 || y1 === y2) {
      // Whole pixels, as a sprite's: both ends and every pixel between.
      context.fillStyle = colour;
      context.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1);
      return;
    }
    context.strokeStyle = colour;
    context.lineWidth = 1;
    context.beginPath();
    context.moveTo(x1 + 0.5, y1 + 0.5);
    context.lineTo(x2 + 0.5, y2 + 0.5);
    context.stroke();
  },

  // What a screen reader reads of the painted controls: the canvas's fallback content.
  addSpoken(index, role, name, visible) {
    const element = document.createElement(role === 1 ? "p" : "span");
    if (role === 2) element.setAttribute("role", "img");
    this.spoken[index] = element;
    this.setSpoken(index, name, visible);
    this.canvas.appendChild(element);
  },

  setSpoken(index, name, visible) {
    const element = this.spoken[index];
    if (element.getAttribute("role") === "img") element.setAttribute("aria-label", name);
    else element.textContent = name;
    element.hidden = !visible;
  },

  removeSpoken(index) {
    this.spoken[index]?.remove();
    this.spoken[index] = undefined;
  },
});
