// A stand-in for a canvas 2D context that records what is drawn.
//
// Every method call is logged as { op, args }; every style assignment as
// { op: 'set', name, value } with the value as assigned. Paint calls also
// carry the style in force when they ran, so a test can ask "which colour
// was this fill" without replaying the log. The style state behaves like a
// canvas: save/restore keep a stack, and lineWidth ignores zero, negative
// and non-finite values (the previous width stays, 1 on a fresh context).

const STYLE_DEFAULTS = {
  fillStyle: '#000000',
  strokeStyle: '#000000',
  lineWidth: 1,
  font: '10px sans-serif',
  textAlign: 'start',
  textBaseline: 'alphabetic',
};

// Shared by every entry of a call without arguments; logs of tree pictures
// run to hundreds of thousands of entries, so each entry is kept small.
const NO_ARGS = Object.freeze([]);

export class RecordingContext {
  log = [];
  #style = { ...STYLE_DEFAULTS };
  #saved = [];

  beginPath() { this.log.push({ op: 'beginPath', args: NO_ARGS }); }
  closePath() { this.log.push({ op: 'closePath', args: NO_ARGS }); }
  moveTo(x, y) { this.log.push({ op: 'moveTo', args: [x, y] }); }
  lineTo(x, y) { this.log.push({ op: 'lineTo', args: [x, y] }); }
  bezierCurveTo(...args) { this.log.push({ op: 'bezierCurveTo', args }); }
  arc(...args) { this.log.push({ op: 'arc', args }); }

  get fillStyle() { return this.#style.fillStyle; }
  set fillStyle(v) { this.#set('fillStyle', v); }
  get strokeStyle() { return this.#style.strokeStyle; }
  set strokeStyle(v) { this.#set('strokeStyle', v); }
  get font() { return this.#style.font; }
  set font(v) { this.#set('font', v); }
  get textAlign() { return this.#style.textAlign; }
  set textAlign(v) { this.#set('textAlign', v); }
  get textBaseline() { return this.#style.textBaseline; }
  set textBaseline(v) { this.#set('textBaseline', v); }
  get lineWidth() { return this.#style.lineWidth; }
  set lineWidth(v) {
    this.log.push({ op: 'set', name: 'lineWidth', value: v });
    if (Number.isFinite(v) && v > 0) this.#style.lineWidth = v;
  }

  #set(name, value) {
    this.log.push({ op: 'set', name, value });
    this.#style[name] = value;
  }

  fill() { this.log.push({ op: 'fill', args: NO_ARGS, fillStyle: this.fillStyle }); }
  fillRect(...args) { this.log.push({ op: 'fillRect', args, fillStyle: this.fillStyle }); }
  stroke() {
    this.log.push({ op: 'stroke', args: NO_ARGS, strokeStyle: this.strokeStyle, lineWidth: this.lineWidth });
  }
  fillText(...args) {
    this.log.push({
      op: 'fillText', args, fillStyle: this.fillStyle, font: this.font,
      textAlign: this.textAlign, textBaseline: this.textBaseline,
    });
  }
  save() {
    this.log.push({ op: 'save', args: NO_ARGS });
    this.#saved.push({ ...this.#style });
  }
  restore() {
    this.log.push({ op: 'restore', args: NO_ARGS });
    if (this.#saved.length > 0) this.#style = this.#saved.pop();
  }

  // The entries of one kind, in order.
  ops(op) {
    return this.log.filter((entry) => entry.op === op);
  }
}

// Wraps a random sequence so that it counts the numbers taken and, when given
// a log, records each one there ({ op: 'rng', value }) between the drawing
// calls, which shows where in a picture every number was taken.
export function countingRng(rng, log = null) {
  const wrapped = () => {
    const value = rng();
    wrapped.count += 1;
    if (log) log.push({ op: 'rng', value });
    return value;
  };
  wrapped.count = 0;
  return wrapped;
}
