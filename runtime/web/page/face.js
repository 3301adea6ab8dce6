// The browser half of the run time's browser face, and its window. The C++ half (web_face.cpp and
// its neighbours) calls the functions of `formFace` to show the form; the page's other scripts add
// theirs to it: canvas.js the primitives that the run time paints with, controls.js the standard
// controls' elements, turns.js the queue of what the user did and the frames, message.js the
// message box.
"use strict";

// What the user did, as the C++ half reads it (web_face.cpp, PageEvent).
const PageEvent = { click: 1, text: 2, value: 3, shortcut: 4, pixelRatio: 5, tab: 6 };

const formFace = {
  ready: false,
  ended: false,
  frames: 0,
  firstFrameAt: undefined,
  afterFrame: undefined,

  module: undefined,
  client: undefined,
  canvas: undefined,
  context: undefined,
  pixelRatio: 1,

  // Made by the page once its font is loaded; `module` is the game's emscripten module.
  start(module) {
    this.module = module;
    this.client = document.getElementById("client");
    this.canvas = document.getElementById("drawn");
    this.pixelRatio = window.devicePixelRatio || 1;
    this.animate();
  },

  openWindow(title, width, height) {
    document.title = title;
    this.client.style.width = width + "px";
    this.client.style.height = height + "px";
    this.canvas.style.width = width + "px";
    this.canvas.style.height = height + "px";
    this.context = this.canvas.getContext("2d");
    this.fitPixelRatio();
    this.watchPixelRatio();
    // A key meant for a locked control lands on the window and does nothing there.
    this.client.tabIndex = -1;
    this.client.addEventListener("keydown", (event) => this.onWindowKey(event));
  },

  // The canvases hold a device pixel for each of the display's, so that a sprite's pixel is a
  // block of whole device pixels (2 x 2 at ratio 2) and nothing is smoothed; a new ratio, after a
  // zoom or a move to another screen, gives them new ones and the window is painted anew.
  buttonFaces: [],

  fitPixelRatio() {
    this.pixelRatio = window.devicePixelRatio || 1;
    this.canvas.width = Math.round(parseInt(this.canvas.style.width) * this.pixelRatio);
    this.canvas.height = Math.round(parseInt(this.canvas.style.height) * this.pixelRatio);
    // Drawn in logical pixels from here on; a new size of the canvas resets its context.
    this.context.setTransform(this.pixelRatio, 0, 0, this.pixelRatio, 0, 0);
    this.context.imageSmoothingEnabled = false;
    for (const face of this.buttonFaces) this.drawButtonFace(face);
  },

  watchPixelRatio() {
    const check = () => {
      if ((window.devicePixelRatio || 1) === this.pixelRatio) return;
      this.fitPixelRatio();
      this.post({ kind: PageEvent.pixelRatio, index: 0 });
    };
    // A zoom resizes the page; a move to a screen of another resolution changes the resolution.
    window.addEventListener("resize", check);
    const watchResolution = () => {
      matchMedia("(resolution: " + this.pixelRatio + "dppx)").addEventListener("change", () => {
        check();
        watchResolution();
      }, { once: true });
    };
    watchResolution();
  },

  setWindowColour(colour) {
    this.client.style.background = colour;
  },

  showWindow(tabOrder) {
    // The document's order is the tab order; the stacking order stays as made (z-index).
    for (const index of tabOrder) this.client.appendChild(this.controls[index]);
    this.client.hidden = false;
    this.ready = true;
  },

  closeWindow() {
    if (this.ended) return;
    this.ended = true;
    this.framesWanted = false;
    for (const element of this.controls) element.disabled = true;
    const ended = document.getElementById("ended");
    const line = document.createElement("p");
    line.textContent = "Das Spiel ist beendet. Ein neues Spiel beginnt, wenn Sie die Seite neu laden.";
    ended.appendChild(line);
    ended.hidden = false;
  },

  showError(text) {
    const ended = document.getElementById("ended");
    for (const line of text.split("\n")) {
      const paragraph = document.createElement("p");
      paragraph.textContent = line;
      ended.appendChild(paragraph);
    }
    ended.setAttribute("role", "alert");
  },

  say(text) {
    // A live region reads a change; the same text twice is a change too once it has been cleared.
    const live = document.getElementById("live");
    live.textContent = "";
    setTimeout(() => { live.textContent = text; }, 0);
  },
};

window.formFace = formFace;
