/*
 * Shows the result of a share for a limited time and can open the folder that was used. Each
 * message gets its own number and its own timer, and a timer may hide the notice only while its
 * number is the latest.
 */
#include "photos/ShareNotice.h"

#include "platform/device/ShareSheet.h"
#include "platform/ui/Graphic.h"

namespace mw {

void ShareNotice::describe(Describe<ShareNotice>& d) {
    d.field("Message", &ShareNotice::Message)
        .field("OpenFolderButton", &ShareNotice::OpenFolderButton)
        .field("showFor", &ShareNotice::showFor)
        .state("folder", &ShareNotice::folder)
        .op("OpenFolder", &ShareNotice::OpenFolder)
        .op("Close", &ShareNotice::Close);
}
MW_REGISTER(ShareNotice)

void ShareNotice::tell(const std::string& message, const std::filesystem::path& savedFolder) {
    folder = savedFolder.string();
    if (Message) Message->setText(message);
    if (OpenFolderButton) OpenFolderButton->setActive(!folder.empty());
    gameObject().setActive(true);
    startCoroutine(hideLater(++shown_));
}

Routine ShareNotice::hideLater(uint64_t shown) {
    // With 6 s, messages at 0 s and 4 s: the first timer wakes at 6 s, finds 1 against 2 and does
    // nothing; the second hides the notice at 10 s.
    co_await waitRealtime(showFor);
    if (shown == shown_) gameObject().setActive(false);  // a newer message keeps the notice up
}

void ShareNotice::OpenFolder() {
    if (!folder.empty()) share::openFolder(folder);
    Close();
}

void ShareNotice::Close() {
    gameObject().setActive(false);
}

}  // namespace mw
