/*
 * Swaps the SIGTERM and SIGINT actions for a handler that stores the signal's number for polling,
 * keeping the previous actions for removal to restore.
 */
#include "desktop/app/quit_signals.h"

#include <csignal>

namespace desktop {

namespace {

// Volatile sig_atomic_t may be written by a handler while ordinary code reads it.
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};
bool g_installed = false;

void OnQuitSignal(int signal) { g_signal = signal; }

}  // namespace

void InstallQuitSignals() {
  // A second install would overwrite the saved actions with this handler's own.
  if (g_installed) return;
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns EINTR
  sigaction(SIGTERM, &action, &g_previousTerm);
  sigaction(SIGINT, &action, &g_previousInt);
  g_installed = true;
}

void RemoveQuitSignals() {
  if (!g_installed) return;
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  sigaction(SIGINT, &g_previousInt, nullptr);
  g_installed = false;
}

bool QuitSignalled() { return g_signal != 0; }
int QuitSignal() { return g_signal; }
void ClearQuitSignal() { g_signal = 0; }

}  // namespace desktop
