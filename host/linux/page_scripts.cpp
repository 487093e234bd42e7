#include "page_scripts.hpp"

namespace kavio {

// hostBridge.invoke(command, args): the arguments cross as the page's own JSON
// text; the host answers with [resolved, value-as-JSON], so a rejection reaches
// the page as the plain value (a string), never as an Error object.
//
// The drag listener walks the press's composed path from the target outward:
// clickable elements without the marker end the walk, "false" blocks, "deep"
// drags from anywhere inside, empty or "true" only from the element itself.
// Drags talk to the host over their own channel, so invoke knows only commands.
const char* const kPageStartScript = R"JS(
(() => {
  if (window.hostBridge) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers) return;
  const bridge = handlers.kavioBridge;
  const drag = handlers.kavioDrag;

  const invoke = (command, args) => {
    let json;
    try {
      json = JSON.stringify(args === undefined ? {} : args);
    } catch (error) {
      return Promise.reject(String(error));
    }
    return bridge.postMessage({ command: String(command), args: json === undefined ? '{}' : json })
      .then((reply) => {
        const [resolved, value] = JSON.parse(reply);
        if (resolved) return value;
        throw value;
      }, (error) => {
        throw String(error && error.message !== undefined ? error.message : error);
      });
  };
  Object.defineProperty(window, 'hostBridge', {
    value: Object.freeze({ invoke }), writable: false, enumerable: false, configurable: false,
  });

  const CLICKABLE_TAGS = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY']);
  const CLICKABLE_ROLES = new Set(['button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option']);
  const isClickable = (el) =>
    CLICKABLE_TAGS.has(el.tagName) ||
    (el.hasAttribute('contenteditable') && el.getAttribute('contenteditable') !== 'false') ||
    (el.hasAttribute('tabindex') && el.getAttribute('tabindex') !== '-1') ||
    CLICKABLE_ROLES.has(el.getAttribute('role'));

  const dragsWindow = (event) => {
    for (const node of event.composedPath()) {
      if (!(node instanceof HTMLElement)) continue;
      const marker = node.getAttribute('data-drag-region');
      if (marker === null) {
        if (isClickable(node)) return false;
        continue;
      }
      if (marker === 'false') return false;
      if (marker === 'deep') return true;
      if (marker === '' || marker === 'true') return node === event.target;
    }
    return false;
  };

  document.addEventListener('mousedown', (event) => {
    if (event.button !== 0 || !dragsWindow(event)) return;
    event.preventDefault();
    event.stopPropagation();
    if (event.detail === 1) drag.postMessage('move');
    else if (event.detail === 2) drag.postMessage('toggle-maximize');
  });
})();
)JS";

}  // namespace kavio
