(() => {
  // Bridge calls go over a channel that replies, their arguments as JSON text
  // that the shell hands to the dispatcher as it is; drags over their own
  // channel, so invoke knows only commands.
  const handlers = window.webkit && window.webkit.messageHandlers;
  if (!handlers || !handlers.kavioBridge || !handlers.kavioDrag) return null;
  return {
    call: (command, args) => handlers.kavioBridge.postMessage({ command, args: JSON.stringify(args) ?? '{}' }),
    drag: (action) => handlers.kavioDrag.postMessage(action),
  };
})()
