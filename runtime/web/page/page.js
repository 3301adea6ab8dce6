// The page around the game's window: the control that gives the window the whole screen, where
// the browser offers it, and the worker that keeps the game's files for playing offline.
"use strict";

if ("serviceWorker" in navigator) navigator.serviceWorker.register("service_worker.js");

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
