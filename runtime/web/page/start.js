// Starts the page's game, whose script follows this one in the page. The game's script, its
// WebAssembly and the form's font load side by side. The page's opening, the window as the game
// shows it at its start, is shown once the font is there, since the window's texts are drawn in
// it; the game's main() follows.
"use strict";
const formFont = document.fonts.load('11px "Form Sans"');
// The WebAssembly is compiled as it arrives, from here on, while the game's script still loads:
// fetching the address that the page preloads takes what the preload has already begun.
const formProgram = WebAssembly.compileStreaming(
  fetch(document.querySelector('link[rel="preload"][type="application/wasm"]').href));
const formOpening = formFont.catch(() => {}).then(() =>
  formFace.showOpening(JSON.parse(document.getElementById("opening").textContent)));
var Module = {
  instantiateWasm(imports, receiveInstance) {
    formProgram
      .then((program) => WebAssembly.instantiate(program, imports))
      .then((instance) => receiveInstance(instance), (reason) => abort(reason));
    return {};
  },
  preRun: [() => {
    formFace.start(Module);
    Module.addRunDependency("opening");
    formOpening.then(() => Module.removeRunDependency("opening"), () => Module.onAbort());
  }],
  // main() is called here rather than by the game's script, which would end it by throwing that
  // the program has exited: the page lives on after main returns. A trap in it ends the game as an
  // abort does.
  noInitialRun: true,
  onRuntimeInitialized() {
    try {
      formFace.runMain(() => Module._main(0, 0));
    } catch {
      if (!formFace.ended) Module.onAbort();
    }
  },
  onAbort() {
    formFace.showError("Das Spiel ist auf einen Fehler gestoßen und wurde beendet.");
    formFace.closeWindow();
  },
};
