// The page around the game's window: the control that gives the window the whole screen, where
// the browser offers it, and the worker that keeps the game's files for playing offline.
"use strict";

// Once the page has loaded: what the worker fetches to keep does not hold up the game's start.
if ("serviceWorker" in navigator)
  window.addEventListener("load", () => navigator.serviceWorker.register("service_worker.js"));

// The rules below the window are laid out only once they come near the screen (face.css), which
// spares the window's first frame their layout; but the browser then looks at every frame whether
// they have come near, all through a race. Once the page has loaded and the browser has time to
// spare, they are laid out for good.
window.addEventListener("load", () => {
  const layOutRules = () => document.getElementById("rules")?.classList.add("laid-out");
  if ("requestIdleCallback" in window) requestIdleCallback(layOutRules);
  else setTimeout(layOutRules);
});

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
