// The window shown as the page loads, before the game's script and WebAssembly have arrived and
// run: the build records the calls that the C++ half makes of the face as main() opens and paints
// the window (record_opening.mjs), and the page makes them as soon as its font is there. When
// main() runs, it makes the same calls again, and each is checked against the recording rather
// than made twice: what the player sees is what the game made, or the game ends with its error.
"use strict";

Object.assign(formFace, {
  opening: [], // the recorded calls, each [name, argument...], a picture's pixels as its bytes

  showOpening(calls) {
    if (calls.length === 0) return;
    for (const call of calls)
      for (let at = 1; at < call.length; at += 1)
        if (typeof call[at] === "object" && call[at] !== null && "runs" in call[at]) call[at] = pixelsOf(call[at]);
    this.opening = calls;
    for (const [name, ...args] of calls) this[name](...args);
    this.animate();
  },

  // The window painted anew before the C++ half has run (at a new resolution): what the opening
  // painted is what it would paint.
  paintOpening() {
    for (const [name, ...args] of this.opening) if (paintingCalls.has(name)) this[name](...args);
  },

  // Runs main(), which makes the opening's calls again first: in that time each function of the
  // face compares its call with the next recorded one and does nothing else.
  runMain(main) {
    const opening = this.opening;
    const made = {};
    let next = 0;
    if (opening.length > 0) {
      for (const [name, { value }] of Object.entries(Object.getOwnPropertyDescriptors(this))) {
        // A colour is worked out for a call, not called for itself.
        if (typeof value !== "function" || name === "colourOf") continue;
        made[name] = value;
        this[name] = (...args) => {
          if (next >= opening.length || !sameCall(opening[next], name, args))
            throw new Error(`The page's opening differs from the game's start at call ${next + 1}: ${name}`);
          next += 1;
          if (next === opening.length) Object.assign(this, made);
        };
      }
    }
    try {
      main();
    } finally {
      Object.assign(this, made);
    }
    if (next < opening.length)
      throw new Error(`The game's start made ${next} of the page's opening's ${opening.length} calls`);
    this.started();
  },
});

// The canvas's primitives (canvas.js).
const paintingCalls = new Set(["clip", "unclip", "fillRect", "drawPicture", "drawText", "drawLine"]);

// A picture's pixels (RGBA) from their runs of one colour (record_opening.mjs).
function pixelsOf({ colours, runs }) {
  const asWords = colours.map((colour) => new Uint32Array(Uint8Array.from(colour).buffer)[0]);
  let count = 0;
  for (let at = 1; at < runs.length; at += 2) count += runs[at];
  const pixels = new Uint32Array(count);
  let pixel = 0;
  for (let at = 0; at < runs.length; at += 2) {
    pixels.fill(asWords[runs[at]], pixel, pixel + runs[at + 1]);
    pixel += runs[at + 1];
  }
  return new Uint8Array(pixels.buffer);
}

function sameCall([recordedName, ...recorded], name, args) {
  return recordedName === name && sameValue(recorded, args);
}

function sameValue(recorded, value) {
  if (ArrayBuffer.isView(recorded)) return ArrayBuffer.isView(value) && sameBytes(recorded, value);
  if (!Array.isArray(recorded)) return Object.is(recorded, value);
  return Array.isArray(value) && value.length === recorded.length
    && recorded.every((item, at) => sameValue(item, value[at]));
}

function sameBytes(recorded, bytes) {
  if (bytes.length !== recorded.length) return false;
  for (let at = 0; at < recorded.length; at += 1)
    if (bytes[at] !== recorded[at]) return false;
  return true;
}
