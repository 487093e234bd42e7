// The renderer of a pattern key, for tests that call one directly.
import { PATTERN_TABLE } from '../../../web/scripts/engine.js';

export function rendererOf(key) {
  return PATTERN_TABLE.find((pattern) => pattern.key === key).draw;
}
