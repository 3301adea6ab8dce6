//# allFunctionsCalledOnLoad
// The comment above tells Chromium that every function of this script is called as the page
// loads: it compiles them all while the script streams in, away from the page's thread, rather
// than each on the page's thread at its first call. The page's script and the game's begin so.
