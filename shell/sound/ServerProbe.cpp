#include "ServerProbe.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>

// A loop of the probe's own, turned here until the connection is made, has failed, or the
// time is over; closed again either way.
bool SoundServerAnswers(std::chrono::milliseconds within)
{
    using TClock = std::chrono::steady_clock;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Mirvel");
    bool answered = false;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const TClock::time_point deadline = TClock::now() + within;
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            answered = state == PA_CONTEXT_READY;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - TClock::now()).count();
            if (answered || !PA_CONTEXT_IS_GOOD(state) || left <= 0)
                break;
            if (pa_mainloop_prepare(loop, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return answered;
}
