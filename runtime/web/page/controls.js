// The standard controls of the browser face's window as the page's own elements: buttons, text
// boxes and scroll bars, their focus, and the window's shortcuts and keys.
"use strict";

Object.assign(formFace, {
  controls: [],   // the standard controls' elements, by the C++ half's index

  addButton(index) {
    const element = document.createElement("button");
    element.type = "button";
    element.addEventListener("click", () => this.post({ kind: PageEvent.click, index }));
    this.controls[index] = element;
  },

  // A box for a number brings up a keyboard of digits and the decimal comma, where the keyboard is
  // on the screen; it stays a text box, which takes what is typed as the desktop's does.
  addTextBox(index, takesNumbers) {
    const element = document.createElement("input");
    element.type = "text";
    if (takesNumbers) element.inputMode = "decimal";
    element.spellcheck = false;
    element.autocomplete = "off";
    element.addEventListener("input", () => this.onTyped(index, element));
    this.controls[index] = element;
  },

  // Typed before main() has run, the text waits in the queue, once for each box, for the rules
  // of what the box keeps (started()).
  onTyped(index, element) {
    if (this.running)
      this.post({ kind: PageEvent.text, index, text: this.keepTyped(element) });
    else if (!this.queue.some((event) => event.typedInto === element))
      this.post({ kind: PageEvent.text, index, typedInto: element });
  },

  // What the box keeps of what was typed into it, as the C++ half decides; the element then shows
  // just that, the caret where it was among the kept characters.
  keepTyped(element) {
    const typed = element.value;
    const kept = this.keptOfTyped(typed);
    if (kept !== typed) {
      const caret = this.keptOfTyped(typed.slice(0, element.selectionEnd)).length;
      element.value = kept;
      element.setSelectionRange(caret, caret);
    }
    return kept;
  },

  keptOfTyped(typed) {
    const module = this.module;
    const size = 2 * typed.length + 2;
    const units = module._malloc(size);
    module.stringToUTF16(typed, units, size);
    const kept = module.UTF16ToString(module._form_kept_of_typed(units, typed.length));
    module._free(units);
    return kept;
  },

  addScrollBar(index) {
    const element = document.createElement("input");
    element.type = "range";
    element.addEventListener("input", () => this.post({ kind: PageEvent.value, index, text: element.value }));
    element.addEventListener("keydown", (event) => this.onScrollBarKey(event, element));
    this.controls[index] = element;
  },

  // Everything of an element's place in one write of its style, and only the attributes that it
  // needs, into the window not yet shown: nothing of it is laid out before the window opens.
  placeControl(index, name, x, y, width, height, stackLevel, tabStop, description) {
    const element = this.controls[index];
    element.dataset.name = name;
    element.className = "control";
    element.style.cssText =
      `left: ${x}px; top: ${y}px; width: ${width}px; height: ${height}px; z-index: ${stackLevel};`;
    element.tabIndex = tabStop ? 0 : -1;
    if (description) element.setAttribute("aria-label", description);
    this.client.appendChild(element);
  },

  // A caption of null is the one shown already. A word spaced out is shown spaced by the
  // letters' spacing, so that the text that is read is the word that is seen.
  setButton(index, caption, spacedOut, enabled, visible) {
    const button = this.controls[index];
    const label = button.querySelector(".caption") || button;
    if (caption !== null) {
      label.textContent = caption;
      button.classList.toggle("spaced-out", spacedOut);
    }
    button.disabled = !enabled;
    button.hidden = !visible;
  },

  // A button's picture is an image, not a canvas of its own: the browser hands every canvas of
  // the page to its compositor anew at each frame, changed or not, and a race's frames would
  // carry it along.
  setButtonPicture(index, pictureIndex, width, height) {
    const face = document.createElement("img");
    face.alt = "";
    // Centred on whole pixels, as the desktop places a button's picture: inside the 1-pixel border.
    const button = this.controls[index];
    const left = Math.floor((parseInt(button.style.width) - width) / 2) - 1;
    const top = Math.floor((parseInt(button.style.height) - height) / 2) - 1;
    face.style.cssText =
      `position: absolute; left: ${left}px; top: ${top}px; width: ${width}px; height: ${height}px;`;
    const buttonFace = { image: face, picture: pictureIndex, width, height };
    this.buttonFaces.push(buttonFace);
    this.drawButtonFace(buttonFace);
    button.classList.add("picture");
    button.appendChild(face);
    const caption = document.createElement("span");
    caption.className = "caption";
    button.appendChild(caption);
  },

  // The picture at the canvases' pixel ratio, drawn off the page.
  drawButtonFace({ image, picture, width, height }) {
    const drawn = document.createElement("canvas");
    drawn.width = Math.round(width * this.pixelRatio);
    drawn.height = Math.round(height * this.pixelRatio);
    const context = drawn.getContext("2d");
    context.imageSmoothingEnabled = false;
    this.drawPictureInto(context, picture, 0, 0, width, height);
    image.src = drawn.toDataURL();
  },

  setTextBox(index, text, showText, enabled) {
    const input = this.controls[index];
    if (showText) {
      input.value = text;
      // A text longer than its box shows from its start, as it is read. A box of the window not
      // yet shown was never laid out, so it shows from its start anyway; scrolling it would only
      // make the browser lay the page out there and then.
      input.setSelectionRange(0, 0);
      if (this.shown) input.scrollLeft = 0;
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

  // The focus at start is given at once, as the window opens, though the browser then works out
  // the style and layout of the new elements before its first frame: given later, once the page
  // has loaded or its first frame is drawn, Orca in Firefox would often say only "Focus mode",
  // having found the control as it dealt with the page's document, before the control's own
  // focus event came.
  giveFocus(element) {
    element.focus({ preventScroll: true });
    // Here too: a focus given in a page without the browser's focus moves without focus events.
    this.focusMoved();
  },

  focusControl(index) {
    this.giveFocus(this.controls[index]);
  },

  focusWindow() {
    this.giveFocus(this.client);
  },

  // The C++ half is told where the focus is as it moves, whoever moves it (focusin and focusout
  // on the document), so that it never has to ask: on a control (its number), on the window
  // itself, where the page's body counts as the window, or outside the window.
  reportedFocus: undefined,

  watchFocus() {
    document.addEventListener("focusin", () => this.focusMoved());
    document.addEventListener("focusout", () => this.reportFocus());
    this.reportFocus();
  },

  focusMoved() {
    this.dropCaret();
    this.reportFocus();
  },

  // A text box's caret stays behind in the page's selection when the focus leaves the box for a
  // control or the window, which take no text; the browser then works out its place anew at
  // every frame, bringing the page's style and layout up to date for it five times a frame, all
  // through a race. The box keeps its own caret for when it has the focus again.
  dropCaret() {
    if (document.activeElement?.type === "text") return;
    const selection = getSelection();
    if (selection.type === "Caret" && this.client.contains(selection.anchorNode)) selection.removeAllRanges();
  },

  reportFocus() {
    if (!this.running) return;
    const active = document.activeElement;
    const index = this.controls.indexOf(active);
    const place = index >= 0 ? index
      : active === this.client || active === document.body ? FocusPlace.window : FocusPlace.outside;
    if (place === this.reportedFocus) return;
    this.reportedFocus = place;
    // Called directly, as the snapshot is: a handler may be suspended.
    this.module._form_focus_moved(place);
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
    // Tab and Shift+Tab go through the window's controls in the run time's tab order: the C++
    // half moves the focus before the next key. After the last control (before the first) the key
    // is the browser's, which takes the focus on out of the game: a page that kept it would leave
    // the keyboard no way to the rest of the browser.
    if (event.key === "Tab" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      if (this.running && !this.ended && this.module._form_tab(event.shiftKey ? 1 : 0)) event.preventDefault();
    }
  },
});
