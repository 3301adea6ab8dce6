// Starts the page's game, whose script follows this one in the page. The game's script, its
// WebAssembly and the form's font load side by side; its main() waits for the font, since every
// caption is measured in it.
"use strict";
const formFont = document.fonts.load('11px "Form Sans"');
var Module = {
  preRun: [() => {
    formFace.start(Module);
    Module.addRunDependency("font");
    formFont.finally(() => Module.removeRunDependency("font"));
  }],
  onAbort() {
    formFace.showError("Das Spiel ist auf einen Fehler gestoßen und wurde beendet.");
    formFace.closeWindow();
  },
};
