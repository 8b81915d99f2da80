#include "tracehook/Integrity.h"

#include "platform/Handle.h"

namespace {

DWORD RealWindowProcess(HWND window) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

DWORD RealCurrentProcess() {
    return ::GetCurrentProcessId();
}

// Reads the token's mandatory label into a buffer on the stack: the hook allocates nothing.
bool RealProcessLevel(DWORD processId, DWORD& level) {
    platform::UniqueKernelHandle process(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return false;
    HANDLE rawToken = nullptr;
    if (!::OpenProcessToken(process.get(), TOKEN_QUERY, &rawToken)) return false;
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
    static const IntegrityCalls calls{&RealWindowProcess, &RealCurrentProcess, &RealProcessLevel};
    return calls;
}

bool InjectionReaches(HWND window, const IntegrityCalls& calls) {
    if (!window) return true;
    const DWORD target = calls.WindowProcess(window);
    if (target == 0) return false;
    const DWORD self = calls.CurrentProcess();
    if (target == self) return true;
    DWORD targetLevel = 0;
    if (!calls.ProcessLevel(target, targetLevel)) return false;
    // Should our own level be unknown, we run as an ordinary program does.
    DWORD ownLevel = SECURITY_MANDATORY_MEDIUM_RID;
    calls.ProcessLevel(self, ownLevel);
    return targetLevel <= ownLevel;
}
