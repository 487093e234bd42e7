(() => {
  // The web view's message channel: calls go out as {id, command, args}, the
  // argument object itself (the runtime hands the host the whole message as
  // JSON, so the arguments are written once), and each reply comes back as
  // {id, reply} with the host's reply text.
  const channel = window.chrome && window.chrome.webview;
  if (!channel) return null;
  const waiting = new Map();
  let lastId = 0;
  channel.addEventListener('message', (event) => {
    const message = event.data;
    if (!message || typeof message.reply !== 'string' || !waiting.has(message.id)) return;
    const settle = waiting.get(message.id);
    waiting.delete(message.id);
    settle(message.reply);
  });
  return {
    call: (command, args) => new Promise((resolve) => {
      const id = ++lastId;
      waiting.set(id, resolve);
      try {
        channel.postMessage({ id, command, args });
      } catch (error) {
        waiting.delete(id);
        throw error;
      }
    }),
    drag: (action) => channel.postMessage({ drag: action }),
  };
})()
