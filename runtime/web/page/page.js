// The page around the game's window: the control that gives the window the whole screen, where
// the browser offers it.
"use strict";

(() => {
  const button = document.getElementById("fullscreen");
  if (!document.fullscreenEnabled) return;
  const show = () => {
    button.textContent = document.fullscreenElement ? "Vollbild beenden" : "Vollbild";
  };
  button.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
  });
  document.addEventListener("fullscreenchange", show);
  show();
  button.hidden = false;
})();
