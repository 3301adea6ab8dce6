// The browser half of the run time's browser face. The C++ half (web_face.cpp) calls the
// functions of `formFace` to show the form; what the user does is queued here and handed to the
// C++ half one event at a time, never while a handler is suspended waiting for a frame.
"use strict";

// What the user did, as the C++ half reads it (web_face.cpp, PageEvent).
const PageEvent = { click: 1, text: 2, value: 3, shortcut: 4, pixelRatio: 5 };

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
  controls: [],   // the standard controls' elements, by the C++ half's index
  pictures: [],   // canvases holding the pictures, by the C++ half's index
  spoken: [],     // the drawn controls' fallback elements, by the C++ half's index
  queue: [],      // what the user did, in order
  busy: false,    // a call into the C++ half is running or suspended
  framesWanted: false,
  frameWaiter: undefined, // resumes a handler suspended until the next frame
  turnPending: false,

  // Made by the page once its font is loaded; `module` is the game's emscripten module.
  start(module) {
    this.module = module;
    this.client = document.getElementById("client");
    this.canvas = document.getElementById("drawn");
    this.pixelRatio = window.devicePixelRatio || 1;
    this.animate();
  },

  // --- the window ---------------------------------------------------------------------------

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

  // --- standard controls --------------------------------------------------------------------

  addButton(index) {
    const element = document.createElement("button");
    element.type = "button";
    element.addEventListener("click", () => this.post({ kind: PageEvent.click, index }));
    this.controls[index] = element;
  },

  addTextBox(index) {
    const element = document.createElement("input");
    element.type = "text";
    element.spellcheck = false;
    element.autocomplete = "off";
    element.addEventListener("input", () => this.post({ kind: PageEvent.text, index, text: element.value }));
    this.controls[index] = element;
  },

  addScrollBar(index) {
    const element = document.createElement("input");
    element.type = "range";
    element.addEventListener("input", () => this.post({ kind: PageEvent.value, index, text: element.value }));
    element.addEventListener("keydown", (event) => this.onScrollBarKey(event, element));
    this.controls[index] = element;
  },

  placeControl(index, name, x, y, width, height, stackLevel) {
    const element = this.controls[index];
    element.dataset.name = name;
    element.className = "control";
    element.style.left = x + "px";
    element.style.top = y + "px";
    element.style.width = width + "px";
    element.style.height = height + "px";
    element.style.zIndex = String(stackLevel);
    element.tabIndex = -1;
    this.client.appendChild(element);
  },

  setTabStop(index) {
    this.controls[index].tabIndex = 0;
  },

  setDescription(index, description) {
    this.controls[index].setAttribute("aria-label", description);
  },

  setButton(index, caption, enabled, visible) {
    const button = this.controls[index];
    const label = button.querySelector(".caption") || button;
    if (label.textContent !== caption) label.textContent = caption;
    button.disabled = !enabled;
    button.hidden = !visible;
  },

  setButtonPicture(index, pictureIndex, width, height) {
    const face = document.createElement("canvas");
    face.style.width = width + "px";
    face.style.height = height + "px";
    face.setAttribute("aria-hidden", "true");
    // Centred on whole pixels, as the desktop places a button's picture: inside the 1-pixel border.
    const button = this.controls[index];
    face.style.position = "absolute";
    face.style.left = (Math.floor((parseInt(button.style.width) - width) / 2) - 1) + "px";
    face.style.top = (Math.floor((parseInt(button.style.height) - height) / 2) - 1) + "px";
    const buttonFace = { canvas: face, picture: this.pictures[pictureIndex], width, height };
    this.buttonFaces.push(buttonFace);
    this.drawButtonFace(buttonFace);
    button.classList.add("picture");
    button.appendChild(face);
    const caption = document.createElement("span");
    caption.className = "caption";
    button.appendChild(caption);
  },

  drawButtonFace({ canvas, picture, width, height }) {
    canvas.width = Math.round(width * this.pixelRatio);
    canvas.height = Math.round(height * this.pixelRatio);
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.setTransform(this.pixelRatio, 0, 0, this.pixelRatio, 0, 0);
    context.drawImage(picture, 0, 0);
  },

  setTextBox(index, text, showText, enabled) {
    const input = this.controls[index];
    if (showText) {
      input.value = text;
      // A text longer than its box shows from its start, as it is read.
      input.setSelectionRange(0, 0);
      input.scrollLeft = 0;
    }
    input.disabled = !enabled;
  },

  setScrollBar(index, min, max, smallChange, largeChange, value) {
    const bar = this.controls[index];
    bar.min = min;
    bar.max = max;
    bar.step = smallChange;
    bar.dataset.largeChange = largeChange;
    bar.value = value;
  },

  onScrollBarKey(event, bar) {
    const large = Number(bar.dataset.largeChange);
    const moves = { PageUp: large, PageDown: -large };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const value = Math.min(Number(bar.max), Math.max(Number(bar.min), Number(bar.value) + moves[event.key]));
    bar.value = value;
    this.post({ kind: PageEvent.value, index: this.controls.indexOf(bar), text: String(value) });
  },

  focusedControl() {
    return this.controls.indexOf(document.activeElement);
  },

  focusControl(index) {
    this.controls[index].focus({ preventScroll: true });
  },

  focusWindow() {
    this.client.focus({ preventScroll: true });
  },

  windowHasFocus() {
    // Chromium moves the focus off a control that a handler has locked only some time later, to
    // the page's body, where it does not pass it on to the next control as the desktop does.
    const active = document.activeElement;
    return active === this.client || active === document.body || active.disabled || active.hidden;
  },

  // --- shortcuts ----------------------------------------------------------------------------

  shortcuts: [],

  addShortcut(index, letter) {
    this.shortcuts[index] = letter;
    if (this.shortcuts.length === 1)
      document.addEventListener("keydown", (event) => this.onShortcutKey(event));
  },

  onShortcutKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey) return;
    const index = this.shortcuts.indexOf(event.key.toUpperCase());
    if (index < 0) return;
    event.preventDefault();
    this.post({ kind: PageEvent.shortcut, index });
  },

  onWindowKey(event) {
    // Space and Enter on the window itself reach no control.
    if (event.target === this.client && (event.key === " " || event.key === "Enter"))
      event.preventDefault();
    if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      this.moveFocus(event.shiftKey ? -1 : 1);
    }
  },

  // Tab goes round the window's controls as on the desktop, from the last back to the first.
  moveFocus(step) {
    const stops = Array.from(this.client.children).filter(
      (element) => element.tabIndex === 0 && !element.disabled && !element.hidden);
    if (stops.length === 0) return;
    const at = stops.indexOf(document.activeElement);
    const next = at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length;
    stops[next].focus({ preventScroll: true });
  },

  // --- drawn controls -----------------------------------------------------------------------

  addPicture(index, width, height, rgba) {
    const picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    picture.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    this.pictures[index] = picture;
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
    context.font = pixelSize + 'px "Liberation Sans"';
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

  // --- messages -----------------------------------------------------------------------------

  showMessage(title, text) {
    return new Promise((resolve) => {
      const dialog = document.getElementById("message");
      document.getElementById("message-title").textContent = title;
      document.getElementById("message-text").textContent = text;
      const ok = document.getElementById("message-ok");
      const focusBefore = document.activeElement;
      const close = () => {
        dialog.removeEventListener("close", close);
        if (dialog.open) dialog.close();
        focusBefore?.focus({ preventScroll: true });
        resolve();
      };
      ok.onclick = () => dialog.close();
      dialog.addEventListener("close", close);
      dialog.showModal();
      ok.focus();
    });
  },

  // --- frames and events --------------------------------------------------------------------

  post(event) {
    if (this.ended) return;
    this.queue.push(event);
    this.turnSoon();
  },

  // The next queued event as "kind\tindex\ttext", or nothing.
  takeEvent() {
    const event = this.queue.shift();
    if (!event) return null;
    return event.kind + "\t" + event.index + "\t" + (event.text ?? "");
  },

  wantFrames(wanted) {
    this.framesWanted = wanted;
    if (wanted) this.animate();
  },

  waitForFrame() {
    this.animate();
    return new Promise((resolve) => { this.frameWaiter = resolve; });
  },

  turnSoon() {
    if (this.busy || this.turnPending || this.ended) return;
    this.turnPending = true;
    queueMicrotask(() => {
      this.turnPending = false;
      this.turn(false);
    });
  },

  // Runs the queued events, and a frame when one is due, in the C++ half.
  turn(frame) {
    if (this.busy || this.ended) return;
    this.busy = true;
    Promise.resolve(this.module.ccall("form_turn", null, ["number"], [frame ? 1 : 0], { async: true }))
      .finally(() => {
        this.busy = false;
        if (this.queue.length > 0) this.turnSoon();
      });
  },

  // The display's refresh rate is the median gap of the last 30 refreshes, measured anew after a
  // pause of the page's refreshes; the C++ half says how many refreshes make a frame (frame_pace.h).
  gaps: [],        // the last gaps in the order they came
  sortedGaps: [],  // the same, shortest first
  lastRefresh: undefined,
  reportedRate: undefined,
  refreshesPerFrame: 1,
  refreshCount: 0,

  countRefresh(time) {
    if (this.lastRefresh !== undefined && time - this.lastRefresh > 250) {
      this.gaps.length = 0;
      this.sortedGaps.length = 0;
    } else if (this.lastRefresh !== undefined) {
      this.addGap(time - this.lastRefresh);
    }
    this.lastRefresh = time;
    const sorted = this.sortedGaps;
    const rate = sorted.length > 0 ? 1000 / sorted[sorted.length >> 1] : 0;
    if (rate !== this.reportedRate) {
      // Called directly, as the snapshot is: a handler may be suspended.
      this.refreshesPerFrame = this.module._form_refresh_rate(rate);
      this.reportedRate = rate;
    }
    this.refreshCount += 1;
    return this.refreshCount % this.refreshesPerFrame === 0;
  },

  // Keeps the gaps sorted as they come and go, rather than sorting them at every refresh.
  addGap(gap) {
    const sorted = this.sortedGaps;
    if (this.gaps.length === 30) sorted.splice(this.sortedIndex(this.gaps.shift()), 1);
    this.gaps.push(gap);
    sorted.splice(this.sortedIndex(gap), 0, gap);
  },

  // Where the gap is, or would go, among the sorted gaps.
  sortedIndex(gap) {
    const sorted = this.sortedGaps;
    let low = 0;
    let high = sorted.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (sorted[middle] < gap) low = middle + 1;
      else high = middle;
    }
    return low;
  },

  // The page asks for the display's refreshes only while it has frames to give: until the first
  // one is shown, while timers run and while a handler waits for its next pass. An idle game
  // costs the machine nothing.
  animating: false,

  animate() {
    if (this.animating || this.ended) return;
    this.animating = true;
    requestAnimationFrame((time) => this.onAnimationFrame(time));
  },

  onAnimationFrame(time) {
    this.animating = false;
    const wanted = this.framesWanted || this.frameWaiter !== undefined || this.firstFrameAt === undefined;
    if (this.ended || !wanted) return;
    this.animate();
    if (!this.countRefresh(time) || !this.ready) return;
    if (this.firstFrameAt === undefined) this.firstFrameAt = performance.now();
    if (this.frameWaiter) {
      // A pumping handler goes on: its next pass is this frame's.
      const resume = this.frameWaiter;
      this.frameWaiter = undefined;
      this.frames += 1;
      resume();
    } else if (this.framesWanted && !this.busy) {
      // The timers' ticks; the user's events have their turns as they come.
      this.frames += 1;
      this.turn(true);
    }
  },

  // Called by the C++ half when a pass of a pumping handler or a frame's ticks are done.
  passDone() {
    if (this.afterFrame) this.afterFrame();
  },

  snapshot() {
    // Called directly: ccall would take any call made while a handler is suspended for one that
    // suspends itself.
    const state = JSON.parse(this.module.UTF8ToString(this.module._form_snapshot()));
    state.frames = this.frames;
    return state;
  },
};

window.formFace = formFace;
