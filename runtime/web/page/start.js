// Starts the page's game, whose script follows this one in the page. The game's script, its
// WebAssembly and the form's font load side by side; its main() waits for the font, since every
// caption is measured in it.
"use strict";
const formFont = document.fonts.load('11px "Form Sans"');
// The WebAssembly is compiled as it arrives, from here on, while the game's script still loads:
// fetching the address that the page preloads takes what the preload has already begun.
const formProgram = WebAssembly.compileStreaming(
  fetch(document.querySelector('link[rel="preload"][type="application/wasm"]').href));
var Module = {
  instantiateWasm(imports, receiveInstance) {
    formProgram
      .then((program) => WebAssembly.instantiate(program, imports))
      .then((instance) => receiveInstance(instance), (reason) => abort(reason));
    return {};
  },
  preRun: [() => {
    formFace.start(Module);
    Module.addRunDependency("font");
    formFont.finally(() => Module.removeRunDependency("font"));
  }],
  // main() is called here rather than by the game's script, which would end it by throwing that
  // the program has exited: the page lives on after main returns. A trap in it ends the game as an
  // abort does.
  noInitialRun: true,
  onRuntimeInitialized() {
    try {
      Module._main(0, 0);
    } catch {
      if (!formFace.ended) Module.onAbort();
    }
  },
  onAbort() {
    formFace.showError("Das Spiel ist auf einen Fehler gestoßen und wurde beendet.");
    formFace.closeWindow();
  },
};
