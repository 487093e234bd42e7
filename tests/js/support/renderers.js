// The renderer of a pattern key, for tests that call one directly.
import { PATTERNS } from '../../../web/scripts/engine.js';

export function rendererOf(key) {
  return PATTERNS.find((pattern) => pattern.key === key).draw;
}
