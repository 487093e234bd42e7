// The web-view SDK's header includes "EventToken.h"; mingw-w64 ships it as eventtoken.h.
#include <eventtoken.h>
