// The operations the soak's user performs, each with its faults drawn first.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/bmpbuttn.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "command/CardImport.h"
#include "command/CommandState.h"
#include "link/SharedState.h"
#include "pictures/CardTreeData.h"
#include "soak/SoakRecord.h"
#include "soak/SoakRun.h"
#include "soak/SoakWindow.h"
#include "support/GuiTest.h"

namespace fs = std::filesystem;

namespace {

// The index is the selection of the RAW radio box in FetchFile and the rawForm of an import in
// ImportSelection, so the order has to match both. FetchFile also compares these texts with the
// end of the camera's request, where a changed spelling would make good downloads fail.
const char* const RAW_CHOICES[] = {"MJ", "JPG", "BMP", "RAW"};

// Binary mode keeps the bytes as they are for the comparison with the card. A file that cannot be
// opened gives an empty string, not an error, so CheckImport asks first whether the file exists.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size must exceed 4, so a path that is only ".RAW" does not count while "/A.RAW" does. Upper
// and lower case are told apart.
bool IsRawPath(const std::string& path)
{
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".RAW") == 0;
}

// Arms the data-phase faults once, when the header has been taken.
std::function<void()> TransferFaults(FaultDraw& faults, std::string& note)
{
    // std::function copies its callable, so the flag sits behind a shared pointer that the copies
    // have in common. The faults and the note are held by reference and must outlive the returned
    // function.
    auto armed = std::make_shared<bool>(false);
    return [&faults, &note, armed] {
        // WaitEnd calls this on each turn of its loop. It passes at the first turn where the link
        // is in the command state, no header is awaited and the step cursor stands on 'd'.
        if (*armed || linkState.connectionState != STATE_COMMAND || commandState.awaitingHeader ||
            *linkState.requestCursor != 'd')
            return;
        *armed = true;
        // The flag is set before this draw, so the 35 % chance is taken once per operation and not
        // again on each turn of the loop.
        if (Record().Chance(0.35))
            note += faults.DuringTransfer();
    };
}

}  // namespace

// Each attempt is a page change recorded as an operation, with faults of its own that can leave
// the page unready, hence up to three of them. On false the caller gives up its own operation: the
// run has failed, the camera has gone or the page did not come to rest.
bool SoakRun::EnsurePhotoPage()
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (soakwin::ShownPage() == 1 && mainWindow.cardTree->IsEnabled() && soakwin::Idle())
            return true;
        ChangePage(1);
        if (Record().Failed() || !camera_->Running())
            return false;
    }
    return soakwin::ShownPage() == 1 && soakwin::Idle();
}

bool SoakRun::EnsureServicePage()
{
    // Being shown is not enough: when the pending follow-up is not the clock's, the tab is clicked
    // again as well.
    if (soakwin::ShownPage() != 0 || linkState.followUpAction != FOLLOW_UP_CLOCK)
        ChangePage(0);
    if (Record().Failed() || !camera_->Running())
        return false;
    // Mostly the user waits for the running clock reading; sometimes not.
    if (Record().Chance(0.7))
        WaitFor([] { return soakwin::Idle(); }, 4000);
    // True is returned even when the wait ran out or, in three cases of ten, was left out, so the
    // caller may act in the middle of a clock reading.
    return true;
}

void SoakRun::ChangePage(int page)
{
    // The FOTO button serves only the way from the settings page to the photo page, in about half
    // the cases; otherwise the tab is clicked.
    const bool viaButton = page == 1 && soakwin::ShownPage() == 0 && Record().Chance(0.5);
    Begin("page change", page == 1 ? (viaButton ? "photo page (FOTO button)" : "photo page") : "settings page");
    // The faults are drawn between Begin and the click, so that they are in place when the first
    // request goes out. A change to the settings page draws none.
    faultNote_ = page == 1 ? faults_->ForService("") : std::string();
    if (viaButton)
        ClickButton(FindPlainButton(frame_, "FOTO"));
    else
        soakwin::ClickTab(page);
    WaitEnd([this] { return Settled(); });
    End();
}

void SoakRun::ListFolder()
{
    if (!EnsurePhotoPage())
        return;
    // Mostly a folder not listed yet (no children), as a user opening the card.
    std::vector<soakwin::CardNode> folders, unlisted;
    for (const soakwin::CardNode& node : soakwin::CardNodes()) {
        if (node.kind != 'K')
            continue;
        folders.push_back(node);
        // An empty folder has no children even after its listing, so it stays among the unlisted
        // and can be chosen again.
        if (mainWindow.cardTree->GetChildrenCount(node.id, false) == 0)
            unlisted.push_back(node);
    }
    if (!unlisted.empty() && Record().Chance(0.75))
        folders = unlisted;
    // The folder FetchFile wished for wins over the draw, but only while it is unlisted. The wish
    // is dropped afterwards in either case, so it does not steer later listings.
    for (const soakwin::CardNode& node : unlisted)
        if (node.path == preferFolder_)
            folders = {node};
    preferFolder_.clear();
    if (folders.empty())
        return;
    const soakwin::CardNode node = folders[size_t(Record().Pick(0, int(folders.size()) - 1))];
    Begin("listing", node.path);
    faultNote_ = faults_->ForCommand("FC", 0);
    soakwin::Activate(node.id);
    WaitEnd([this] { return Settled(); });

    std::string note;
    // After a fault, or when the step list did not run to its end, the tree may rightly be
    // incomplete, so it is compared with the card only without either.
    if (faultNote_.empty() && ListCompleted("FfCcXx")) {
        // Without faults the folder's nodes are exactly the card folder's entries.
        std::set<std::string> card, tree;
        std::error_code ec;
        // The slash at the end marks a folder as in the tree's paths, so a folder shown as a file
        // counts as a difference too. A folder that cannot be opened gives an empty set instead of
        // an exception.
        for (const auto& e : std::filesystem::directory_iterator(cardDir_ + node.path, ec))
            card.insert(node.path + e.path().filename().string() + (e.is_directory() ? "/" : ""));
        // The node is looked up anew by its path instead of using the id from before the listing.
        // If it is not found, the tree's set stays empty and the comparison fails unless the card
        // folder is empty as well.
        const wxTreeItemId id = soakwin::NodeByPath(node.path);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = id.IsOk() ? mainWindow.cardTree->GetFirstChild(id, cookie)
                                        : wxTreeItemId();
             c.IsOk(); c = mainWindow.cardTree->GetNextChild(id, cookie))
            if (const DrzewoKataloguDane* data = CardNodeData(mainWindow.cardTree, c))
                tree.insert(data->path.utf8_string());
        if (card != tree)
            Record().Fail("listing " + node.path + " without faults: the tree shows " +
                          std::to_string(tree.size()) + " entries, the card holds " + std::to_string(card.size()));
        note = std::to_string(tree.size()) + " entries";
    }
    End(note);
}

void SoakRun::FetchFile()
{
    if (!EnsurePhotoPage())
        return;
    SoakRecord& r = Record();
    // The user opens folders until the pictures are shown (each listing is an
    // operation of its own, faults and all), then picks a file.
    const bool wantPictures = r.Chance(0.7);
    std::vector<soakwin::CardNode> files;
    // At most three listings are made; the fourth pass only reads the tree again and takes what is
    // there. When pictures are wanted, a file under "/DCIM/" must be shown to end the search
    // earlier, otherwise one file of any folder does.
    for (int listings = 0;; ++listings) {
        files.clear();
        bool pictures = false;
        for (const soakwin::CardNode& node : soakwin::CardNodes()) {
            if (node.kind != 'P')
                continue;
            files.push_back(node);
            pictures = pictures || node.path.rfind("/DCIM/", 0) == 0;
        }
        if ((!files.empty() && (pictures || !wantPictures)) || listings == 3)
            break;
        preferFolder_ = wantPictures ? "/DCIM/" : "";
        ListFolder();
        // The listing may have failed the run, lost the camera or left the page unready, so this
        // is checked before the tree is read again.
        if (r.Failed() || !camera_->Running() || !EnsurePhotoPage())
            return;
    }
    if (files.empty())
        return;
    const soakwin::CardNode node = files[size_t(r.Pick(0, int(files.size()) - 1))];
    const bool raw = IsRawPath(node.path);
    // The user clicks the node first: the tree repaints and the RAW choices
    // follow the selection; then picks a choice and double-clicks.
    SelectOnlyCardNode(node.id);
    mainWindow.cardTree->Refresh();
    // The radio box follows the selection through events, so the loop must run before its state is
    // read. The wait is bounded and its result is not used.
    WaitFor([raw] { return mainWindow.rawImportRadio->IsEnabled() == raw; }, 2000);
    // The dash stands for a file without a RAW choice and adds no suffix to the request expected
    // below.
    std::string choice = "-";
    if (mainWindow.rawImportRadio->IsEnabled()) {
        const int c = r.Pick(0, 3);
        mainWindow.rawImportRadio->SetSelection(c);
        choice = RAW_CHOICES[c];
    }
    Begin("download", node.path + (raw ? " as " + choice : ""));
    std::error_code ec;
    const auto size = std::filesystem::file_size(cardDir_ + node.path, ec);
    // The size of a picture converted by the camera cannot be read from the card, so bytes becomes
    // 0 then, as it does when the card file cannot be measured.
    const bool converted = raw && choice != "RAW" && choice != "-";
    const int bytes = ec || converted ? 0 : int(size);
    const int packet = faults_->PacketSize(bytes, faultNote_);
    // PacketSize has to come first, because the number of packets depends on its result. It is
    // rounded up: 2500 bytes in packets of 1000 give (2500 + 999) / 1000 = 3. With no known size
    // one packet is assumed.
    faultNote_ += faults_->ForCommand("FD", bytes > 0 ? int((bytes + packet - 1) / packet) : 1);
    // The request carries the path without its leading slash, followed by the choice if there is
    // one: "/DCIM/A.RAW" with JPG becomes "DCIM/A.RAW -JPG".
    const std::string expectedPayload = node.path.substr(1) + (choice != "-" ? " -" + choice : "");
    soakwin::Activate(node.id);
    WaitEnd([this] { return Settled(); }, TransferFaults(*faults_, faultNote_));
    // End must run on this way out too, since it counts the outcome and takes the drawn faults
    // away again.
    if (DeclinedSentNothing("download of " + node.path)) {
        End("declined");
        return;
    }

    const std::vector<std::string> sent = camera_->Received();
    for (const std::string& request : sent) {
        const size_t cr = request.find('\r');
        // Only the first 'D' frame with text after its carriage return is compared. If there is
        // none although the steps completed, CheckDownload reports it.
        if (request.size() > 2 && request[2] == 'D' && cr != std::string::npos && cr + 1 < request.size()) {
            if (request.substr(cr + 1) != expectedPayload)
                r.Fail("download of " + node.path + " with choice " + choice + " asked for \"" +
                       request.substr(cr + 1) + "\"");
            break;
        }
    }
    // The letters must be the program's own step list for this action. With a list that differs,
    // CheckDownload returns without comparing anything, so a change of the steps has to be
    // followed here.
    CheckDownload("FfDdXxY", "download of " + node.path);
    End();
}

void SoakRun::TakePhoto()
{
    if (!EnsurePhotoPage())
        return;
    SoakRecord& r = Record();
    const int modes = int(mainWindow.photoModeChoice->GetCount());
    // SetSelection sends no event in wxWidgets, so the new mode takes effect only where the
    // control itself is read.
    if (modes > 0)
        mainWindow.photoModeChoice->SetSelection(r.Pick(0, modes - 1));
    Begin("photo", modes > 0 ? mainWindow.photoModeChoice->GetStringSelection().utf8_string()
                             : "no mode offered");
    // The size of a picture not yet taken is unknown, hence 0 bytes here and a single packet for
    // the draw of the faults.
    faults_->PacketSize(0, faultNote_);
    faultNote_ += faults_->ForCommand("FPD", 1);
    ClickButton(soakwin::PhotoButton(0));
    WaitEnd([this] { return Settled(); }, TransferFaults(*faults_, faultNote_));
    if (DeclinedSentNothing("photo")) {
        End("declined");
        return;
    }
    // The test does not know the new picture's name beforehand; CheckDownload takes it from the
    // request the camera received.
    CheckDownload("FfPpDdXxY", "photo");
    End();
}

// Deletes only pictures taken during the run: the node must be among PhotoFiles, which leaves out
// what the card held at the start.
void SoakRun::DeletePhoto()
{
    if (!EnsurePhotoPage())
        return;
    SoakRecord& r = Record();
    const std::set<std::string> photos = PhotoFiles();
    std::vector<soakwin::CardNode> shown;
    for (const soakwin::CardNode& node : soakwin::CardNodes())
        if (node.kind == 'P' && photos.count(node.path))
            shown.push_back(node);
    if (shown.empty()) {
        // List the pictures' folder first, or take a picture to delete.
        const wxTreeItemId dcim = soakwin::NodeByPath("/DCIM/");
        if (photos.empty() || !dcim.IsOk())
            TakePhoto();
        else
            ListFolder();
        // The delete itself is left to a later draw; this turn counts as the photo or the listing.
        return;
    }
    const soakwin::CardNode node = shown[size_t(r.Pick(0, int(shown.size()) - 1))];
    Begin("delete", node.path);
    faultNote_ = faults_->ForCommand("FU", 0);
    SelectOnlyCardNode(node.id);
    ClickButton(soakwin::PhotoButton(5));
    WaitEnd([this] { return Settled(); });
    const BoxEvents& answers = boxes_.events;
    // Only requests that begin with '$' count as command frames, with their letter at index 2.
    // Service commands such as "ATO" begin otherwise and do not fail the check.
    if (answers.deleteNo > 0) {
        // Declined: nothing may reach the camera and the file stays.
        for (const std::string& request : camera_->Received())
            if (request.size() > 2 && request[0] == '$')
                r.Fail("delete of " + node.path + " was declined but the camera got a " +
                       std::string(1, request[2]) + " frame");
        if (!std::filesystem::exists(cardDir_ + node.path))
            r.Fail("delete of " + node.path + " was declined but the file is gone from the card");
        End("declined");
        return;
    }
    // The card and the tree are judged only when the whole step list ran in this operation; a
    // delete broken off by a fault may leave the file in place.
    if (answers.deleteYes > 0 && ListCompleted("FfUuXx")) {
        if (std::filesystem::exists(cardDir_ + node.path))
            r.Fail("delete of " + node.path + " completed but the file is still on the card");
        if (soakwin::NodeByPath(node.path).IsOk())
            r.Fail("delete of " + node.path + " completed but its node is still in the tree");
    }
    End();
}

void SoakRun::MoveSlider()
{
    if (!EnsurePhotoPage())
        return;
    SoakRecord& r = Record();
    // Each slider is paired with the beginning of its setting command, which tells ForService
    // where to aim the fault.
    const struct {
        wxSlider* slider;
        const char* name;
        const char* target;
    } sliders[] = {{mainWindow.brightnessSlider, "brightness", "ATS400="},
                   {mainWindow.contrastSlider, "contrast", "ATS401="},
                   {mainWindow.colourSlider, "colour", "ATS402="}};
    const auto& s = sliders[r.Pick(0, 2)];
    // The turn is not lost on a locked slider, but the flag is drawn among those shown, so it can
    // take several turns until the sliders are free.
    if (!s.slider->IsEnabled()) {
        ToggleFlag();  // the AE flag locks the sliders
        return;
    }
    const int position = r.Pick(s.slider->GetMin(), s.slider->GetMax());
    Begin("slider", std::string(s.name) + " to " + std::to_string(position));
    faultNote_ = faults_->ForService(s.target);
    soakwin::ReleaseSlider(s.slider, position);
    WaitEnd([this] { return Settled(); });
    End();
}

void SoakRun::ToggleFlag()
{
    if (!EnsurePhotoPage())
        return;
    // A flag box may be absent, hidden or disabled; the draw is limited to those a user could
    // click now.
    std::vector<wxCheckBox*> shown;
    for (wxCheckBox* box : {mainWindow.flagCheck1, mainWindow.flagCheck2, mainWindow.flagCheck3,
                            mainWindow.flagCheck4, mainWindow.flagCheck5, mainWindow.flagCheck6})
        if (box && box->IsShown() && box->IsEnabled())
            shown.push_back(box);
    if (shown.empty())
        return;
    wxCheckBox* box = shown[size_t(Record().Pick(0, int(shown.size()) - 1))];
    // Begin comes before the click, so GetValue still gives the old state: a ticked box is logged
    // as "off", the state it is about to take.
    Begin("flag", box->GetLabel().utf8_string() + (box->GetValue() ? " off" : " on"));
    faultNote_ = faults_->ForService("ATS404=");
    soakwin::ToggleFlag(box);
    WaitEnd([this] { return Settled(); });
    End();
}

void SoakRun::ChangeAlias()
{
    if (!EnsureServicePage())
        return;
    SoakRecord& r = Record();
    // The draw below goes up to 6, the last index of this list, and has to be changed together
    // with it.
    static const char* const aliases[] = {"CAM", "TEVO3-", "Brama_", "x", "Garaz-", "bad.name", "A B"};
    std::string alias = aliases[r.Pick(0, 6)];
    if (r.Chance(0.7))
        alias += std::to_string(r.Pick(0, 999));
    Begin("alias", alias);
    faultNote_ = faults_->ForService("AT$C=");
    // ChangeValue, unlike SetValue, sends no text event, so the alias is taken up through the
    // button and not by a text handler.
    mainWindow.aliasCtrl->ChangeValue(wxString::FromUTF8(alias));
    ClickButton(FindPlainButton(frame_, "Akceptacja nowego ustawienia", 0));
    WaitEnd([this] { return Settled(); });
    End();
}

void SoakRun::ClockRefresh()
{
    if (!EnsureServicePage())
        return;
    Begin("clock refresh", "wait for the next reading on the settings page");
    faultNote_ = faults_->ForService("ATS23", 600);
    // Done once a reading has gone the whole way ("ATS231>" and then "ATO") and all is idle.
    auto read = [this] {
        bool date = false;
        for (const std::string& request : camera_->Received()) {
            // The order matters: an "ATO" seen before the date request belongs to an earlier
            // exchange and does not end the wait.
            date = date || request == "ATS231>\r";
            if (date && request == "ATO\r")
                return true;
        }
        return false;
    };
    // An idle link alone would end the wait at once when the page rests between two readings, so
    // the request log has to show a whole reading too.
    WaitEnd([&] { return soakwin::Idle() && read(); });
    End("clock shows " + mainWindow.rtcTimeCtrl->GetValue().utf8_string());
}

void SoakRun::ClockSync()
{
    if (!EnsureServicePage())
        return;
    Begin("clock sync", "");
    faultNote_ = faults_->ForService("AT$S23");
    // The button is found by its caption, so a new caption in the window has to be repeated here.
    // FromUTF8 is needed for its Polish letters.
    ClickButton(FindPlainButton(frame_, wxString::FromUTF8("Przesłanie ustawień z komputera")));
    WaitEnd([this] { return Settled(); });
    End();
}

void SoakRun::ImportSelection()
{
    if (!EnsurePhotoPage())
        return;
    SoakRecord& r = Record();
    // What the user selects in the tree: one to three nodes, folders (listed
    // or not) and files.
    const std::vector<soakwin::CardNode> nodes = soakwin::CardNodes();
    if (nodes.empty())
        return;
    ImportRequest request;
    std::string detail;
    // The nodes are drawn independently, so one path can be selected twice, or a folder together
    // with a file inside it.
    for (int i = r.Pick(1, 3); i > 0; --i) {
        const soakwin::CardNode& node = nodes[size_t(r.Pick(0, int(nodes.size()) - 1))];
        request.selection.cardPaths.push_back(node.path);
        detail += node.path + " ";
    }
    request.selection.subfolders = r.Chance(0.7);
    // Pick needs its bounds in rising order, and each value between them has to be a valid index
    // of RAW_CHOICES, which the log line below uses.
    request.rawForm = r.Chance(0.6) ? RAW_IMPORT_RAW : r.Pick(RAW_IMPORT_MINI_JPG, RAW_IMPORT_BMP);
    // Mostly the folder of the last import again, which resumes it.
    if (importInto_.empty() || r.Chance(0.3))
        importInto_ = importRoot_ + "/" + std::to_string(number_ + 1);
    // A new folder is named number_ + 1, the number Begin is about to give this operation: after
    // operation 41 it is "42", as in the log.
    request.destination = wxString::FromUTF8(importInto_);
    Begin("import", detail + (request.selection.subfolders ? "with sub-folders" : "without sub-folders") +
                        ", RAW as " + RAW_CHOICES[request.rawForm] + " into " + importInto_);
    faults_->PacketSize(0, faultNote_);
    faultNote_ += faults_->ForCommand("FCD", 20);
    // Cleared before the start, so that the end of an earlier import cannot pass for the end of
    // this one.
    view_.ended = false;
    if (!StartImport(request)) {
        r.Fail("the import did not start on an idle photo page");
        End();
        return;
    }
    // A link at rest is not enough, because the import may still have files to fetch.
    WaitEnd([this] { return !ImportRunning() && Settled(); }, TransferFaults(*faults_, faultNote_));
    if (ImportRunning() || !view_.ended) {
        r.Fail("the import did not come to its summary");
        End();
        return;
    }
    const ImportSummary& summary = view_.summary;
    if (boxes_.events.errorBoxes > 0)
        r.Fail("the import showed an error box instead of recording the error");
    // With a fault noted, an early end is accepted and only the files reported as written are
    // checked.
    if (faultNote_.empty() && (summary.end != ImportEnd::Completed || summary.notTried > 0))
        r.Fail("the import without faults ended early: " + ImportSummaryText(summary).utf8_string());
    CheckImport(summary, request.rawForm);
    End(std::to_string(summary.imported) + " imported, " + std::to_string(summary.skipped) + " on disk, " +
        std::to_string(summary.failures.size()) + " failed, " + std::to_string(summary.notTried) + " not tried");
}

void SoakRun::CheckImport(const ImportSummary& summary, int rawForm)
{
    SoakRecord& r = Record();
    for (const ImportedFile& file : summary.written) {
        const std::string written = importInto_ + "/" + file.target;
        std::error_code ec;
        // A converted RAW has no counterpart on the card, so it only has to exist and not be
        // empty; the others must equal the card file byte for byte.
        const bool converted = IsRawPath(file.cardPath) && rawForm != RAW_IMPORT_RAW;
        if (!fs::is_regular_file(written, ec)) {
            r.Fail("the import wrote " + file.target + " but it is not there");
        } else if (converted) {
            if (fs::file_size(written, ec) == 0)
                r.Fail("the import wrote " + file.target + " empty");
        } else if (ReadFile(written) != ReadCard(file.cardPath)) {
            r.Fail("the import wrote " + file.target + " unlike the card's " + file.cardPath);
        }
    }
    std::error_code ec;
    // The search covers the whole import root, not just the folder of this import, so a leftover
    // in an older folder also fails the run. Names beginning with a dot are taken as temporary.
    for (const auto& entry : fs::recursive_directory_iterator(importRoot_, ec))
        if (entry.path().filename().string().front() == '.')
            r.Fail("a temporary or partial file was left: " + entry.path().string());
}
