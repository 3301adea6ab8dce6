// The browser face's message box, in front of the window until the user confirms it.
"use strict";

Object.assign(formFace, {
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
});
