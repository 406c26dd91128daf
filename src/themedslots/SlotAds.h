#pragma once
// The themed slots' calls into the advertising service, each with a log line saying why it
// was asked (the service decides whether anything is shown: an interstitial at most every
// 40 s, a rewarded ad only when one is ready).

namespace gild::slotads {

/// Asks for an interstitial; logs "Interstitial asked: <why>".
void AskInterstitial(const char* why);
/// Asks for a rewarded ad; logs "Rewarded ad asked: <why>".
void AskRewarded(const char* why);
/// Hides the banner, or shows it again.
void HideBanner();
void ShowBanner();
/// A fresh banner at the bottom of the screen, loaded and shown.
void BottomBanner();

} // namespace gild::slotads
