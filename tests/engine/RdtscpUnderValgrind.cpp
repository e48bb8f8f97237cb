// Valgrind's virtual processor has RDTSCP only where the real one announces it, and a virtual
// machine's processor may run it unannounced: libhwy, which FFmpeg's JPEG XL codec loads, times
// itself with it as it is loaded, and valgrind turns each into a SIGILL. This handler does what the
// instruction would have done, so that the engine loads under valgrind on such a machine too.
#include <csignal>
#include <cstdint>
#include <ucontext.h>
#include <x86intrin.h>

namespace {
void emulateRdtscp(int, siginfo_t *, void *context)
{
    greg_t *registers = static_cast<ucontext_t *>(context)->uc_mcontext.gregs;
    const auto *at = reinterpret_cast<const uint8_t *>(registers[REG_RIP]);
    if (at[0] != 0x0f || at[1] != 0x01 || at[2] != 0xf9) {
        // Any other illegal instruction runs again and ends the process as it would have.
        std::signal(SIGILL, SIG_DFL);
        return;
    }
    const uint64_t ticks = __rdtsc();
    registers[REG_RAX] = static_cast<greg_t>(ticks & 0xffffffff);
    registers[REG_RDX] = static_cast<greg_t>(ticks >> 32);
    registers[REG_RCX] = 0;
    registers[REG_RIP] += 3;
}

[[gnu::constructor]] void emulateRdtscpFromTheStart()
{
    struct sigaction action {};
    action.sa_sigaction = emulateRdtscp;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGILL, &action, nullptr);
}
}
