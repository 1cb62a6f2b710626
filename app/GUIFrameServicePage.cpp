// Page "Ustawienia": connection, device settings, restore.
#include "app/GUIFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/AccessibleNames.h"
#include "app/LayoutHelpers.h"

using namespace layout;

// Creates the page as a child of the notebook, so m_notebookCtrl must exist first; the page is
// returned without being added to the notebook here. The order of the three column calls sets both
// the left-to-right order and the order in which Tab walks through them. No events are bound here:
// the controls are reached later through the members the builders fill.
wxPanel* GUIFrame::BuildServicePage()
{
    m_servicePage = new wxPanel(m_notebookCtrl, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL);
    m_servicePage->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // A one-row grid gives its three cells equal width, so the widest column sets the width of
    // all. The proportion 1 has no say in a wxGridSizer; wxEXPAND is what makes the panels fill
    // their cells.
    auto* grid = new wxGridSizer(1, 3, 0, 0);
    grid->Add(BuildConnectionColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    grid->Add(BuildSettingsColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    grid->Add(BuildRestoreColumn(m_servicePage), 1, wxALL | wxEXPAND, 5);
    m_servicePage->SetSizer(grid);
    m_servicePage->Layout();
    grid->Fit(m_servicePage);
    return m_servicePage;
}

// Stacks the search row over the port, the speed and the log. Spare height follows the items of
// proportion 1: `lower` in the column, then m_logCtrl in `lower`, while the other rows keep their
// natural height.
wxPanel* GUIFrame::BuildConnectionColumn(wxPanel* page)
{
    m_connectionPanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    m_searchButton = PictureButton(m_connectionPanel, "Ikony/satellite-connection.bmp", wxSize(56, 56));
    Describe(m_searchButton, "Wyszukaj podłączone urządzenie");
    searchRow->Add(m_searchButton, 0, wxALL, 5);
    m_searchLabel = Label(m_connectionPanel, "automatyczne wyszukiwanie \npodłączonego urządzenia");
    searchRow->Add(m_searchLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(searchRow, 0, wxEXPAND, 5);

    auto* lower = new wxBoxSizer(wxVERTICAL);
    // Takes the member pointers by reference, so a call sets the panel, field and label members
    // while it builds the row. Field and label are children of the row's own panel; `lower` places
    // just that panel.
    auto fieldRow = [&](wxPanel*& panel, wxTextCtrl*& field, wxStaticText*& label, const char* text) {
        panel = new wxPanel(m_connectionPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        field = ReadOnlyField(panel);
        field->SetFont(Tahoma(10, true));
        row->Add(field, 1, wxALL, 5);
        label = Label(panel, text);
        accessible::NameByLabel(field, label);
        row->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        panel->SetSizer(row);
        panel->Layout();
        row->Fit(panel);
        lower->Add(panel, 0, wxALL | wxEXPAND, 5);
    };
    // wxTRANSLATE hands the literal on unchanged and merely marks it for extraction. The lookup
    // happens in Label inside the lambda, so a translated text passed here would be looked up a
    // second time.
    fieldRow(m_portPanel, m_portCtrl, m_portLabel, wxTRANSLATE("port"));
    fieldRow(m_speedPanel, m_speedCtrl, m_speedLabel, wxTRANSLATE("prędkość"));
    m_logLabel = Label(m_connectionPanel, "Log podłączonego urządzenia");
    lower->Add(m_logLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_logCtrl = ReadOnlyField(m_connectionPanel, wxTE_MULTILINE);
    m_logCtrl->SetFont(Tahoma(10, true));
    accessible::NameByLabel(m_logCtrl, m_logLabel);
    lower->Add(m_logCtrl, 1, wxALL | wxEXPAND, 5);
    column->Add(lower, 1, wxEXPAND, 5);

    // SetSizer hands `column` and the sizers nested in it to the panel, which deletes them. Layout
    // and Fit come last because they count what has been added by then.
    m_connectionPanel->SetSizer(column);
    m_connectionPanel->Layout();
    column->Fit(m_connectionPanel);
    return m_connectionPanel;
}

// Spacer, line of height 3, spacer: the break between two settings groups.
static void AddGroupBreak(wxBoxSizer* column, wxStaticLine* line)
{
    // With the 3-pixel line of Separator the break takes 10 + (10 + 3 + 10) + 10 = 43 pixels. The
    // spacers' border of 5 adds nothing, since wxEXPAND names no side for it.
    column->Add(0, 10, 0, wxEXPAND, 5);
    column->Add(line, 0, wxEXPAND | wxALL, 10);
    column->Add(0, 10, 0, wxEXPAND, 5);
}

// Stacks the alias, the serial speed and the clock, each as a row beside a picture with its button
// below. No item of the column has a proportion above 0, so spare height gathers under the last
// button.
wxPanel* GUIFrame::BuildSettingsColumn(wxPanel* page)
{
    m_settingsPanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* aliasRow = new wxBoxSizer(wxHORIZONTAL);
    auto* aliasText = new wxBoxSizer(wxVERTICAL);
    m_aliasLabel = Label(m_settingsPanel, "ALIAS\nedycja nazwy urządzenia");
    aliasText->Add(m_aliasLabel, 0, wxALL | wxEXPAND, 5);
    // The one text field of this page the user can type in; the others come from ReadOnlyField.
    m_aliasCtrl = new wxTextCtrl(m_settingsPanel, wxID_ANY, wxEmptyString);
    m_aliasCtrl->SetFont(Tahoma(12, true));
    SetReadableForeground(m_aliasCtrl, ALIAS_GREEN);
    accessible::NameByLabel(m_aliasCtrl, m_aliasLabel);
    aliasText->Add(m_aliasCtrl, 0, wxALL | wxEXPAND, 5);
    aliasRow->Add(aliasText, 1, wxEXPAND, 5);
    m_aliasBitmap = PictureLabel(m_settingsPanel, "Ikony/vcard.bmp");
    aliasRow->Add(m_aliasBitmap, 0, wxALL, 5);
    column->Add(aliasRow, 0, wxEXPAND, 5);
    m_aliasAcceptButton = ColouredButton(m_settingsPanel, "Akceptacja nowego ustawienia", ACCEPT_BLUE);
    column->Add(m_aliasAcceptButton, 0, wxALL | wxEXPAND, 5);

    m_separator1 = Separator(m_settingsPanel, true);
    AddGroupBreak(column, m_separator1);

    auto* speedRow = new wxBoxSizer(wxHORIZONTAL);
    auto* speedText = new wxBoxSizer(wxVERTICAL);
    m_uartSpeedLabel = Label(m_settingsPanel, "PORT SZEREGOWY\nustawianie szybkości transmisji");
    speedText->Add(m_uartSpeedLabel, 0, wxALL, 5);
    m_uartSpeedChoice = new wxChoice(m_settingsPanel, wxID_ANY);
    m_uartSpeedChoice->SetFont(Tahoma(10, true));
    accessible::NameByLabel(m_uartSpeedChoice, m_uartSpeedLabel);
    speedText->Add(m_uartSpeedChoice, 0, wxALL | wxEXPAND, 5);
    speedRow->Add(speedText, 1, wxEXPAND, 5);
    m_uartSpeedBitmap = PictureLabel(m_settingsPanel, "Ikony/usb-stick.bmp");
    speedRow->Add(m_uartSpeedBitmap, 0, wxALL, 5);
    column->Add(speedRow, 0, wxEXPAND, 5);
    m_uartSpeedAcceptButton = ColouredButton(m_settingsPanel, "Akceptacja nowego ustawienia", ACCEPT_BLUE);
    column->Add(m_uartSpeedAcceptButton, 0, wxALL | wxEXPAND, 5);

    m_separator2 = Separator(m_settingsPanel, true);
    AddGroupBreak(column, m_separator2);

    column->Add(BuildRtcRow(m_settingsPanel), 0, wxEXPAND, 5);
    m_rtcSendButton = ColouredButton(m_settingsPanel, "Przesłanie ustawień z komputera", ACCEPT_BLUE);
    column->Add(m_rtcSendButton, 0, wxALL | wxEXPAND, 5);

    m_settingsPanel->SetSizer(column);
    m_settingsPanel->Layout();
    column->Fit(m_settingsPanel);
    return m_settingsPanel;
}

// Here `column` is the parent panel, not a sizer as in the other builders. The returned sizer
// belongs to no window yet: the caller must add it to the sizer of that same panel, which then
// owns it.
wxBoxSizer* GUIFrame::BuildRtcRow(wxPanel* column)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxBoxSizer(wxVERTICAL);
    m_rtcLabel = Label(column, "ZEGAR RTC\nprzesłanie systemowej daty i czasu");
    text->Add(m_rtcLabel, 0, wxALL | wxEXPAND, 5);

    auto* dateTime = new wxBoxSizer(wxHORIZONTAL);
    m_rtcDateCtrl = ReadOnlyField(column);
    m_rtcDateCtrl->SetFont(Tahoma(10, true));
    dateTime->Add(m_rtcDateCtrl, 1, wxALL | wxEXPAND, 5);
    m_rtcTimeCtrl = ReadOnlyField(column);
    m_rtcTimeCtrl->SetFont(Tahoma(10, true));
    dateTime->Add(m_rtcTimeCtrl, 1, wxALL | wxEXPAND, 5);
    // This row and the weekday below both have proportion 1, so they share the extra height when
    // the picture is taller than the texts.
    text->Add(dateTime, 1, wxEXPAND, 5);

    // Expanding already fills the width, so no centring flags go with it.
    auto* weekday = new wxGridSizer(0, 1, 0, 0);
    m_rtcWeekdayCtrl = ReadOnlyField(column);
    m_rtcWeekdayCtrl->SetFont(Tahoma(10, true));
    weekday->Add(m_rtcWeekdayCtrl, 0, wxALL | wxEXPAND, 5);
    text->Add(weekday, 1, wxEXPAND, 5);

    row->Add(text, 1, wxEXPAND, 5);
    // The one label above names the date, the time and the weekday alike.
    for (wxTextCtrl* field : {m_rtcDateCtrl, m_rtcTimeCtrl, m_rtcWeekdayCtrl})
        accessible::NameByLabel(field, m_rtcLabel);
    m_rtcBitmap = PictureLabel(column, "Ikony/clock.bmp");
    row->Add(m_rtcBitmap, 0, wxALL, 5);
    return row;
}

// Puts the return to standard settings above the line and the photo button below it, all at
// natural height.
wxPanel* GUIFrame::BuildRestoreColumn(wxPanel* page)
{
    m_restorePanel = Column(page);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* title = new wxBoxSizer(wxVERTICAL);
    m_restoreLabel = Label(m_restorePanel, "PRZYWRACANIE USTAWIEŃ\nSTANDARDOWYCH");
    title->Add(m_restoreLabel, 0, wxALL, 5);
    titleRow->Add(title, 1, wxEXPAND, 5);
    m_restoreBitmap = PictureLabel(m_restorePanel, "Ikony/universal_binary.bmp");
    titleRow->Add(m_restoreBitmap, 0, wxALL, 5);
    column->Add(titleRow, 0, wxEXPAND, 5);

    // The adjacent literals join into one text that Label looks up as a whole, so changing one
    // piece changes the key of its translation. The line breaks are written in because
    // wxStaticText does not wrap by itself.
    m_restoreInfoLabel = Label(m_restorePanel,
                               "Przywracanie standardowych ustawień \nurządzenia.\n"
                               "(UWAGA! po uruchomieniu tej opcji,\nwszystkie dotychczasowe ustawienia \n"
                               "użytkownika zostaną utracone)");
    // Replaces the font from Column after the label was created, the case ForgetBestSizes deals
    // with on GTK.
    m_restoreInfoLabel->SetFont(Tahoma(9, true));
    SetReadableForeground(m_restoreInfoLabel, WARNING_PINK);
    column->Add(m_restoreInfoLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    m_restoreButton = ColouredButton(m_restorePanel, "USTAWIENIA STANDARDOWE", WARNING_PINK);
    column->Add(m_restoreButton, 0, wxALL | wxEXPAND, 5);
    m_separator3 = Separator(m_restorePanel, true);
    // Without spacers this break takes 5 + 3 + 5 = 13 pixels, against 43 for AddGroupBreak.
    column->Add(m_separator3, 0, wxEXPAND | wxALL, 5);

    // A row ignores horizontal centring of its items; the label takes the room.
    auto* fotoRow = new wxBoxSizer(wxHORIZONTAL);
    m_fotoLabel = Label(m_restorePanel, "PRZEJŚCIE DO WYKONYWANIA I\n PRZEGLĄDANIA ZDJĘĆ");
    fotoRow->Add(m_fotoLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_fotoBitmap = PictureLabel(m_restorePanel, "Ikony/folder_image.BMP");
    fotoRow->Add(m_fotoBitmap, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column->Add(fotoRow, 0, wxEXPAND, 5);
    m_fotoButton = ColouredButton(m_restorePanel, "FOTO", ACCEPT_BLUE);
    m_fotoButton->SetFont(Tahoma(12, true));
    column->Add(m_fotoButton, 0, wxALL | wxEXPAND, 5);

    m_restorePanel->SetSizer(column);
    m_restorePanel->Layout();
    column->Fit(m_restorePanel);
    return m_restorePanel;
}
