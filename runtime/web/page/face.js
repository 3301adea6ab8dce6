// The browser half of the run time's browser face, and its window. The C++ half (web_face.cpp and
// its neighbours) calls the functions of `formFace` to show the form; the page's other scripts add
// theirs to it: canvas.js the primitives that the run time paints with, controls.js the standard
// controls' elements, turns.js the queue of what the user did and the frames, message.js the
// message box, opening.js the window shown before the C++ half has run.
"use strict";

// What the user did, as the C++ half reads it (web_face.cpp, PageEvent).
const PageEvent = { click: 1, text: 2, value: 3, shortcut: 4 };
// Where the focus is when no control has it, as the C++ half reads it (web_form_view.h).
const FocusPlace = { window: -1, outside: -2 };

const formFace = {
  running: false, // the C++ half's main() has run
  shown: false,   // the window is shown
  ended: false,
  frames: 0,
  firstFrameAt: undefined, // when the page's first frame with the window began
  runningAt: undefined,    // when the C++ half's main() had run
  afterFrame: undefined,

  module: undefined,
  client: undefined,
  canvas: undefined,
  context: undefined,
  pixelRatio: 0,   // canvas pixels to a logical pixel: the scale times the device's ratio

  // The game runs and its window is shown.
  get ready() {
    return this.running && this.shown;
  },

  // Made by the page as the game's script starts; `module` is the game's emscripten module.
  start(module) {
    this.module = module;
    this.animate();
  },

  // What the user did before main() had run, and what the C++ half was not told then, it is told
  // now: where the focus is, the events that wait, a text typed meanwhile (through the rules of
  // what a box keeps).
  started() {
    this.running = true;
    this.runningAt = performance.now();
    this.reportFocus();
    for (const event of this.queue) {
      if (event.typedInto) event.text = this.keepTyped(event.typedInto);
      delete event.typedInto;
    }
    this.turnSoon();
  },

  openWindow(title, width, height) {
    document.title = title;
    this.client = document.getElementById("client");
    this.canvas = document.getElementById("drawn");
    this.width = width;
    this.height = height;
    // The stage is measured before anything of the window is written, while the page's layout
    // still holds, and the canvas has its size before its context: its pixels are made once.
    this.fit();
    this.client.style.width = width + "px";
    this.client.style.height = height + "px";
    this.canvas.style.cssText = `width: ${width}px; height: ${height}px;`;
    this.context = this.canvas.getContext("2d");
    this.setUpContext();
    this.watchFit();
    // A key meant for a locked control lands on the window and does nothing there.
    this.client.tabIndex = -1;
    this.client.addEventListener("keydown", (event) => this.onWindowKey(event));
  },

  // The window is shown whole and as large as the page's stage allows, at any size, orientation
  // and zoom of the browser's window: scaled as one, the standard controls with the painting, so
  // that a tap hits what it is seen to hit. The scale gives the window whole device pixels across,
  // and it stands on whole device pixels, so that the canvases' pixels are the display's own.
  scale: 1,
  width: 0,
  height: 0,

  fit() {
    const room = document.getElementById("stage").getBoundingClientRect();
    const deviceRatio = window.devicePixelRatio || 1;
    const fits = Math.min(room.width / this.width, room.height / this.height);
    const across = Math.max(1, Math.floor(fits * this.width * deviceRatio + 1e-6));
    this.scale = across / (this.width * deviceRatio);
    // Placed by the transform, whose offsets are exact where the layout's are not.
    const onDevicePixel = (start, free) => Math.round((start + free / 2) * deviceRatio) / deviceRatio - start;
    const left = Math.max(0, onDevicePixel(room.left, room.width - this.width * this.scale));
    const top = Math.max(0, onDevicePixel(room.top, room.height - this.height * this.scale));
    this.client.style.transform = `translate(${left}px, ${top}px) scale(${this.scale})`;
    this.fitPixelRatio(this.scale * deviceRatio);
  },

  // The canvas and the buttons' pictures hold a pixel for each device pixel that shows them, so
  // that a sprite's pixel is a block of device pixels of its own colour, nothing smoothed, and
  // text is as sharp as the display; for a new ratio the window is painted anew at once (its
  // first paint comes as it opens).
  buttonFaces: [],

  fitPixelRatio(ratio) {
    if (ratio === this.pixelRatio) return;
    const repaint = this.pixelRatio !== 0;
    this.pixelRatio = ratio;
    this.canvas.width = Math.round(this.width * ratio);
    this.canvas.height = Math.round(this.height * ratio);
    if (this.context) this.setUpContext();
    for (const face of this.buttonFaces) this.drawButtonFace(face);
    if (repaint) this.repaintWindow();
  },

  // Before the C++ half has run, the window shown is its opening.
  repaintWindow() {
    if (this.running) this.module._form_repaint_window();
    else this.paintOpening();
  },

  // A new size of the canvas resets its context.
  setUpContext() {
    const context = this.context;
    context.imageSmoothingEnabled = false;
    context.textBaseline = "top";
  },

  watchFit() {
    // The stage's size follows the browser window's, its rotation and zoom, full screen and the
    // lines around the window; a move to a screen of another resolution changes the resolution.
    new ResizeObserver(() => this.fit()).observe(document.getElementById("stage"));
    const watchResolution = () => {
      matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)").addEventListener("change", () => {
        this.fit();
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
    this.shown = true;
    this.watchFocus();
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
    // Where the focus was, on a control now locked, nothing else would tell a screen reader.
    this.say(line.textContent);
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
    // A screen reader reads the live region's new text. Orca drops a text equal to the one it
    // spoke last and takes no note of the region being cleared, so a repeat differs from the text
    // before it by a no-break space at its end, which Orca does not speak.
    const live = document.getElementById("live");
    live.textContent = text === live.textContent ? text + "\u00a0" : text;
  },
};

window.formFace = formFace;
