#include "tracehook/Integrity.h"

#include <utility>

namespace {

DWORD RealWindowProcess(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

DWORD RealCurrentProcess() {
    return ::GetCurrentProcessId();
}

// SYNCHRONIZE besides the query right: a handle held for the cache keeps the id taken.
HANDLE RealOpenProcess(DWORD processId) {
    return ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId);
}

// Reads the token's mandatory label into a buffer on the stack: the hook allocates nothing.
bool RealProcessLevel(HANDLE process, DWORD& level) {
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &rawToken)) return false;
    platform::UniqueKernelHandle token(rawToken);
    alignas(TOKEN_MANDATORY_LABEL)
        BYTE buffer[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
    DWORD length = 0;
    if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, buffer, sizeof(buffer), &length)) {
        return false;
    }
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    if (!sid || !::IsValidSid(sid) || *::GetSidSubAuthorityCount(sid) == 0) return false;
    level = *::GetSidSubAuthority(sid, *::GetSidSubAuthorityCount(sid) - 1u);
    return true;
}

}  // namespace

const IntegrityCalls& RealIntegrityCalls() {
    static const IntegrityCalls calls{&RealWindowProcess, &RealCurrentProcess, &RealOpenProcess,
                                      &RealProcessLevel};
    return calls;
}

DWORD OwnIntegrityLevel(const IntegrityCalls& calls) {
    platform::UniqueKernelHandle self(calls.OpenProcess(calls.CurrentProcess()));
    DWORD level = SECURITY_MANDATORY_MEDIUM_RID;
    if (!self || !calls.ProcessLevel(self.get(), level)) return SECURITY_MANDATORY_MEDIUM_RID;
    return level;
}

bool InjectionReaches(HWND window, DWORD ownLevel, LevelCache& cache, const IntegrityCalls& calls) {
    if (!window) return true;
    const DWORD target = calls.WindowProcess(window);
    if (target == 0) return false;
    if (target == calls.CurrentProcess()) return true;
    if (!cache.handle || cache.process != target) {
        // Opened first and read through the handle, so the level read is that of
        // the process the handle holds.
        platform::UniqueKernelHandle process(calls.OpenProcess(target));
        DWORD level = 0;
        if (!process || !calls.ProcessLevel(process.get(), level)) return false;
        cache.process = target;
        cache.level = level;
        cache.handle = std::move(process);
    }
    return cache.level <= ownLevel;
}
