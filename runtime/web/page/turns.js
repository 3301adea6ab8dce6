// What the user did, queued and handed to the C++ half one event at a time, and the display's
// refreshes that make the run time's frames: a turn runs the queued events, and the frame's ticks
// when one is due, never while a handler is suspended waiting for a frame.
"use strict";

Object.assign(formFace, {
  queue: [],      // what the user did, in order
  busy: false,    // a call into the C++ half is running or suspended
  framesWanted: false,
  frameWaiter: undefined, // resumes a handler suspended until the next frame
  turnPending: false,

  post(event) {
    if (this.ended) return;
    this.queue.push(event);
    this.turnSoon();
  },

  // The next queued event as "kind\tindex\ttext", or nothing.
  takeEvent() {
    const event = this.queue.shift();
    if (!event) return null;
    return event.kind + "\t" + event.index + "\t" + (event.text ?? "");
  },

  wantFrames(wanted) {
    this.framesWanted = wanted;
    if (wanted) this.animate();
  },

  waitForFrame() {
    this.animate();
    return new Promise((resolve) => { this.frameWaiter = resolve; });
  },

  turnSoon() {
    if (!this.running || this.busy || this.turnPending || this.ended || this.queue.length === 0) return;
    this.turnPending = true;
    queueMicrotask(this.pendingTurn);
  },

  // The callbacks of every turn, made once rather than at each turn or refresh.
  pendingTurn() {
    formFace.turnPending = false;
    formFace.turn(false);
  },

  // Runs the queued events, and a frame when one is due, in the C++ half. Most turns run through
  // at once, called directly; only a turn whose handler is suspended (Asyncify has unwound it and
  // holds its stack) ends later, when Asyncify's rewinding has run it to its end.
  turn(frame) {
    if (this.busy || this.ended) return;
    this.busy = true;
    try {
      this.module._form_turn(frame ? 1 : 0);
    } catch {
      this.turnFailed();
      return;
    }
    // Asyncify is the game script's runtime: it holds a suspended handler's stack.
    if (Asyncify.currData) Asyncify.whenDone().then(this.turnEnded, this.turnFailed);
    else this.turnEnded();
  },

  turnEnded() {
    formFace.busy = false;
    if (formFace.queue.length > 0) formFace.turnSoon();
  },

  // A trap in the C++ half ends the game as an abort does: Asyncify's check that no function
  // outside its list runs on while a handler is suspended traps.
  turnFailed() {
    if (!formFace.ended) formFace.module.onAbort();
    formFace.turnEnded();
  },

  // The display's refresh rate is the median of the last 30 gaps between its refreshes, measured
  // anew after a pause of the page's refreshes: at each refresh until 30 gaps have come, then once
  // every 30 refreshes, of the 30 gaps since, so that a rate that stays is not worked out again at
  // every refresh. The C++ half says how many refreshes make a frame (frame_pace.h).
  gaps: new Float64Array(30),
  gapCount: 0,     // the gaps since the last pause; the latest 30 are kept, each in its turn
  lastRefresh: undefined,
  reportedRate: undefined,
  refreshesPerFrame: 1,
  refreshCount: 0,

  countRefresh(time) {
    const gap = time - this.lastRefresh; // not a number at the first refresh: a pause too
    this.lastRefresh = time;
    const kept = this.gaps.length;
    if (gap <= 250) {
      this.gaps[this.gapCount % kept] = gap;
      this.gapCount += 1;
    } else {
      this.gapCount = 0;
    }
    if (this.gapCount <= kept || this.gapCount % kept === 0) this.measureRate();
    this.refreshCount += 1;
    return this.refreshCount % this.refreshesPerFrame === 0;
  },

  measureRate() {
    const count = Math.min(this.gapCount, this.gaps.length);
    const rate = count > 0 ? 1000 / this.gaps.slice(0, count).sort()[count >> 1] : 0;
    if (rate === this.reportedRate) return;
    // Called directly, as the snapshot is: a handler may be suspended.
    this.refreshesPerFrame = this.module._form_refresh_rate(rate);
    this.reportedRate = rate;
  },

  // The page asks for the display's refreshes only while it has frames to give: until the first
  // one is shown, while timers run and while a handler waits for its next pass. An idle game
  // costs the machine nothing.
  animating: false,

  animate() {
    if (this.animating || this.ended) return;
    this.animating = true;
    requestAnimationFrame(this.refreshed);
  },

  // Made once, as the turns' callbacks are.
  refreshed(time) {
    formFace.onAnimationFrame(time);
  },

  onAnimationFrame(time) {
    this.animating = false;
    const wanted = this.framesWanted || this.frameWaiter !== undefined || this.firstFrameAt === undefined;
    if (this.ended || !wanted) return;
    this.animate();
    if (this.firstFrameAt === undefined && this.shown) this.firstFrameAt = performance.now();
    if (!this.running || !this.countRefresh(time) || !this.shown) return;
    if (this.frameWaiter) {
      // A pumping handler goes on: its next pass is this frame's.
      const resume = this.frameWaiter;
      this.frameWaiter = undefined;
      this.frames += 1;
      resume();
    } else if (this.framesWanted && !this.busy) {
      // The timers' ticks; the user's events have their turns as they come.
      this.frames += 1;
      this.turn(true);
    }
  },

  // Called by the C++ half when a pass of a pumping handler or a frame's ticks are done.
  passDone() {
    if (this.afterFrame) this.afterFrame();
  },

  snapshot() {
    // Called directly, not as a turn: it runs no handler, and is asked for also while one is
    // suspended.
    const state = JSON.parse(this.module.UTF8ToString(this.module._form_snapshot()));
    state.frames = this.frames;
    return state;
  },
});
