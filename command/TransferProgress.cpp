/*
 * Turns byte and entry counts into progress reports and their texts. BeginTransferProgress stores
 * the start time from which ShowTransferProgress measures, so it has to come first. While an
 * import runs, download progress goes to the import instead of the view.
 */
#include "command/TransferProgress.h"

#include <algorithm>

#include "command/CardImport.h"
#include "command/CommandState.h"
#include "link/CameraView.h"
#include "link/EngineClock.h"
#include "link/SharedState.h"
#include "link/Translation.h"

wxString DurationText(int64_t seconds)
{
    // 59 gives "59 s", 60 gives "1 min 00 s" and 65 gives "1 min 05 s".
    if (seconds >= 60)
        return wxString::Format(T("%lld min %02lld s"), static_cast<long long>(seconds / 60),
                                static_cast<long long>(seconds % 60));
    return wxString::Format(T("%lld s"), static_cast<long long>(seconds));
}

wxString TransferProgressText(int64_t received, int64_t total, int64_t elapsedMs)
{
    // An unknown or zero total shows 0% instead of dividing by zero.
    const int64_t percent = total > 0 ? std::clamp<int64_t>(received * 100 / total, 0, 100) : 0;
    // Polish says "bajtów" after "z" whatever the count; other languages
    // take the form of the total.
    wxString text = wxString::Format(TN("%lld%% · %lld z %lld bajtów", "%lld%% · %lld z %lld bajtów",
                                        static_cast<unsigned long long>(std::max<int64_t>(total, 0))),
                                     static_cast<long long>(percent), static_cast<long long>(received),
                                     static_cast<long long>(total));
    // Also keeps the division by elapsedMs below from meeting a zero.
    if (received <= 0 || elapsedMs <= 0)
        return text;
    const int64_t rate = received * 1000 / elapsedMs;  // bytes per second
    text << wxString::FromUTF8(" · ") << wxString::Format(T("%lld B/s"), static_cast<long long>(rate));
    // The time left is rounded up: 1001 bytes at 500 B/s give 3 s. A rate that rounds down to 0,
    // such as 1 byte in 2000 ms, shows no time left.
    if (rate > 0 && total >= received)
        text << wxString::FromUTF8(" · ")
             << wxString::Format(T("pozostało %s"), DurationText((total - received + rate - 1) / rate));
    return text;
}

wxString ListProgressText(int entries)
{
    return wxString::Format(T("odczytano pozycji: %d"), entries);
}

void BeginTransferProgress(int64_t total)
{
    commandState.transferStartMs = EngineNowMs();
    if (ImportRunning()) {
        ImportHeaderCame(total);
        ImportBytesCame(0);
        return;
    }
    View().TransferSizeKnown(total);
    ShowTransferProgress(0, total);
}

void ShowTransferProgress(int64_t received, int64_t total)
{
    if (ImportRunning()) {
        ImportBytesCame(received);
        return;
    }
    View().TransferProgress(received, total, EngineNowMs() - commandState.transferStartMs);
}

void ShowListProgress(int entries) { View().ListingProgress(entries); }

void ClearTransferProgress()
{
    if (!ImportRunning())  // the import's progress stays from file to file
        View().ProgressCleared();
}
