// Stand-ins for each shell's side of the pages' channels, installed in the
// page before the start script. What the page posts is kept (as the JSON it
// crosses as) and the test plays the host's replies back; `broken` makes the
// channel fail the way that web view fails a message.

// Windows: the web view's one message object; replies come back as messages.
export function installWebViewStub() {
  const listeners = [];
  window.chrome = {
    webview: {
      sent: [],
      broken: false,
      postMessage(message) {
        if (this.broken) throw new Error('the host is gone');
        this.sent.push(JSON.parse(JSON.stringify(message)));
      },
      addEventListener(type, listener) {
        if (type === 'message') listeners.push(listener);
      },
      hostSends(data) {
        for (const listener of listeners) listener({ data });
      },
    },
  };
}

// Linux: WebKit's script message handlers; the bridge's postMessage returns
// a promise of the host's reply text, the drag channel's returns nothing.
export function installMessageHandlersStub({ bridge = true, drag = true } = {}) {
  const replies = [];
  const handlers = {};
  if (bridge) {
    handlers.kavioBridge = {
      sent: [],
      broken: false,
      postMessage(message) {
        if (this.broken) return Promise.reject(new Error('the host is gone'));
        this.sent.push(JSON.parse(JSON.stringify(message)));
        return new Promise((resolve) => replies.push(resolve));
      },
      // Answers the call sent `index`-th (from 0) with the host's reply text.
      hostReplies(index, reply) {
        replies[index](reply);
      },
    };
  }
  if (drag) {
    handlers.kavioDrag = {
      sent: [],
      postMessage(action) {
        this.sent.push(action);
      },
    };
  }
  window.webkit = { messageHandlers: handlers };
}

// Each shell as the shared transport tests drive it; the functions run in the page.
export const SHELLS = [
  {
    name: 'Windows',
    transport: 'platform/windows/shell/transport.js',
    installHost: installWebViewStub,
    calls: () => window.chrome.webview.sent.filter((message) => 'command' in message),
    drags: () => window.chrome.webview.sent.filter((message) => 'drag' in message).map((message) => message.drag),
    // The n-th call (from 0) has the id n + 1.
    reply: ([index, reply]) => window.chrome.webview.hostSends({ id: index + 1, reply }),
    breakHost: () => {
      window.chrome.webview.broken = true;
    },
  },
  {
    name: 'Linux',
    transport: 'platform/linux/shell/transport.js',
    installHost: installMessageHandlersStub,
    calls: () => window.webkit.messageHandlers.kavioBridge.sent,
    drags: () => window.webkit.messageHandlers.kavioDrag.sent,
    reply: ([index, reply]) => window.webkit.messageHandlers.kavioBridge.hostReplies(index, reply),
    breakHost: () => {
      window.webkit.messageHandlers.kavioBridge.broken = true;
    },
  },
];
