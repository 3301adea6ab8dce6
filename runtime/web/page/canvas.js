// The canvas of the browser face's window: the primitives that the run time paints the drawn
// controls with, in logical pixels, and the canvas's fallback content that a screen reader reads of
// them. Every place, colour and size comes from the run time.
"use strict";

Object.assign(formFace, {
  // The pictures side by side in one canvas of their own, off the page, in rows of at most
  // atlasWidth pixels: one canvas to make, whatever the number of pictures, from which the
  // window's canvas and the buttons' faces draw each picture's part.
  atlas: undefined,
  atlasWidth: 1024,
  places: [],     // each picture's [left, top] in the atlas, by the C++ half's index
  row: { left: 0, top: 0, height: 0 }, // the row that the next picture goes into
  spoken: [],     // the drawn controls' fallback elements, by the C++ half's index

  addPicture(index, width, height, rgba) {
    const row = this.row;
    if (row.left > 0 && row.left + width > this.atlasWidth) {
      row.top += row.height;
      row.left = 0;
      row.height = 0;
    }
    this.atlasRoom(Math.max(this.atlasWidth, width), row.top + height);
    // Read where the bytes are: putImageData copies them before anything can change them.
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    this.atlas.getContext("2d").putImageData(new ImageData(pixels, width, height), row.left, row.top);
    this.places[index] = [row.left, row.top];
    row.left += width;
    row.height = Math.max(row.height, height);
  },

  // A larger atlas takes the pictures of the one before, pixel for pixel (they are opaque).
  atlasRoom(width, height) {
    const old = this.atlas;
    if (old && old.width >= width && old.height >= height) return;
    const atlas = document.createElement("canvas");
    atlas.width = Math.max(width, old ? old.width : 0);
    atlas.height = Math.max(height, old ? 2 * old.height : 0);
    if (old) atlas.getContext("2d").drawImage(old, 0, 0);
    this.atlas = atlas;
  },

  // The canvases are drawn in their own pixels, each of the run time's logical places as the whole
  // canvas pixels between its edges, rounded: whatever is painted at a place, and painted over
  // later, covers the same pixels at any scale. Drawn at the fractions of a pixel that a scale
  // such as 1.35 gives, the edges would be blended, and a car painted over where it was would
  // leave a seam of its colours at each place of its race.
  onCanvas(logical) {
    return Math.round(logical * this.pixelRatio);
  },

  // The part of the picture from its top left corner, as large as given.
  drawPictureInto(context, index, x, y, width, height) {
    const [left, top] = this.places[index];
    const canvasX = this.onCanvas(x);
    const canvasY = this.onCanvas(y);
    context.drawImage(this.atlas, left, top, width, height, canvasX, canvasY,
      this.onCanvas(x + width) - canvasX, this.onCanvas(y + height) - canvasY);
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
    this.addRect(x, y, width, height);
    context.clip();
  },

  unclip() {
    this.context.restore();
  },

  addRect(x, y, width, height) {
    const canvasX = this.onCanvas(x);
    const canvasY = this.onCanvas(y);
    this.context.rect(canvasX, canvasY, this.onCanvas(x + width) - canvasX, this.onCanvas(y + height) - canvasY);
  },

  fillRect(x, y, width, height, colour) {
    const context = this.context;
    const canvasX = this.onCanvas(x);
    const canvasY = this.onCanvas(y);
    context.fillStyle = colour;
    context.fillRect(canvasX, canvasY, this.onCanvas(x + width) - canvasX, this.onCanvas(y + height) - canvasY);
  },

  drawPicture(index, x, y, width, height) {
    this.drawPictureInto(this.context, index, x, y, width, height);
  },

  drawText(text, x, y, width, height, pixelSize, alignment, colour) {
    const context = this.context;
    const ratio = this.pixelRatio;
    // Set outside the text's own saved state, so that it stays for the next text: a font that
    // differs from the context's makes the browser bring the page's style up to date first.
    context.font = pixelSize * ratio + 'px "Form Sans"';
    context.save();
    context.beginPath();
    this.addRect(x, y, width, height);
    context.clip();
    context.fillStyle = colour;
    context.textAlign = ["left", "right", "center"][alignment];
    const anchor = [x, x + width, x + width / 2][alignment];
    context.fillText(text, anchor * ratio, (y + 1) * ratio);
    context.restore();
  },

  drawLine(x1, y1, x2, y2, colour) {
    if (x1 === x2 || y1 === y2) {
      // Whole pixels, as a sprite's: both ends and every pixel between.
      this.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1, colour);
      return;
    }
    const context = this.context;
    const ratio = this.pixelRatio;
    context.strokeStyle = colour;
    context.lineWidth = ratio;
    context.beginPath();
    context.moveTo((x1 + 0.5) * ratio, (y1 + 0.5) * ratio);
    context.lineTo((x2 + 0.5) * ratio, (y2 + 0.5) * ratio);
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
