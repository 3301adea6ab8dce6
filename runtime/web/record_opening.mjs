// Writes a program's page with its opening: the calls that its C++ half makes of the page's face
// as main() opens and paints its window, for the page to make as it loads, before the program
// has arrived and run (opening.js).
//
//     node record_opening.mjs PROGRAM.js PAGE_TEMPLATE.html PAGE.html FACE_SCRIPT...
//
// The opening takes the place of the comment "<!-- opening -->" in the template, as the data of
// a script element that the browser does not run, #opening.
//
// The program runs here as the page runs it, with the face's own scripts, whose functions are
// noted rather than run: the C++ half decides every place, size, text and colour itself, so what
// it asks of the face at its start is the same in every browser. A typed array among the
// arguments, a picture's pixels (RGBA), is noted as its runs of one colour (pixelRuns). A program
// that does more at its start than show its window (asks for the user's events, waits, shows a
// message, ends) gets an opening of no calls, and its page shows the window as main() makes it.
import fs from "fs";
import vm from "vm";

const [program, template, output, ...faceScripts] = process.argv.slice(2);
const page = vm.createContext({ console, WebAssembly, TextDecoder, TextEncoder, performance });
page.window = page;
for (const script of faceScripts)
  vm.runInContext(fs.readFileSync(script, "utf8"), page, { filename: script });

const face = page.formFace;
// What the C++ half takes a value from as it builds a call: made as the page makes it.
const madeHere = new Set(["colourOf"]);
// What an opening holds no call of.
const beyondTheOpening = new Set(["takeEvent", "waitForFrame", "showMessage", "showError", "closeWindow"]);
const calls = [];
let showsMore = false;
for (const [name, value] of Object.entries(face)) {
  if (typeof value !== "function" || madeHere.has(name)) continue;
  face[name] = (...args) => {
    if (beyondTheOpening.has(name)) showsMore = true;
    calls.push([name, ...args.map((arg) => (ArrayBuffer.isView(arg) ? pixelRuns(arg) : arg))]);
    return name === "takeEvent" ? null : undefined;
  };
}

// The pixels as {colours: [[r, g, b, a], ...], runs: [colour, count, colour, count, ...]}: a
// sprite has a few colours in long runs, so that its opening is small and quickly read.
function pixelRuns(rgba) {
  const colours = [];
  const runs = [];
  for (let at = 0; at < rgba.length; at += 4) {
    const pixel = Array.from(rgba.subarray(at, at + 4));
    let colour = colours.findIndex((known) => known.every((channel, k) => channel === pixel[k]));
    if (colour < 0) colour = colours.push(pixel) - 1;
    if (runs.length > 0 && runs[runs.length - 2] === colour) runs[runs.length - 1] += 1;
    else runs.push(colour, 1);
  }
  return { colours, runs };
}

let written = false;

function write(opening) {
  // "<" written as its escape: nothing in the data can end the element or open a comment.
  const data = JSON.stringify(opening).replaceAll("<", "\\u003c");
  const html = fs.readFileSync(template, "utf8");
  if (!html.includes("<!-- opening -->")) throw new Error(`${template} has no place for the opening`);
  fs.writeFileSync(output, html.replace("<!-- opening -->",
    () => `<script type="application/json" id="opening">${data}</script>`));
  written = true;
}

// A program whose runtime never came to main() leaves no page behind as if all were well.
process.on("exit", (code) => {
  if (code === 0 && !written) {
    console.error(`${program} did not come to its main()`);
    process.exitCode = 1;
  }
});

page.Module = {
  instantiateWasm(imports, receiveInstance) {
    WebAssembly.instantiate(fs.readFileSync(program.replace(/\.js$/, ".wasm")), imports)
      .then(({ instance }) => receiveInstance(instance), (reason) => { console.error(reason); process.exit(1); });
    return {};
  },
  noInitialRun: true,
  onRuntimeInitialized() {
    let ended = false;
    try {
      page.Module._main(0, 0);
    } catch {
      ended = true;
    }
    write(ended || showsMore || vm.runInContext("Asyncify.currData", page) ? [] : calls);
  },
};
vm.runInContext(fs.readFileSync(program, "utf8"), page, { filename: program });
