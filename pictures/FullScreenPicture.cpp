#include "pictures/FullScreenPicture.h"

#include <utility>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "pictures/PictureCodec.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureZoom.h"
#include "pictures/ShownPicture.h"

namespace {

// A frame of one child, the picture's view, which has the keyboard's focus:
// GTK hands the keys to a focused widget, and a frame of no children has none.
class FullScreenPicture : public wxFrame {
public:
    FullScreenPicture(wxWindow* parent, const wxBitmap& picture, std::function<bool()> escapeFirst)
        : wxFrame(parent, wxID_ANY, "fotoTEVO3", wxDefaultPosition, wxDefaultSize,
                  wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
          m_picture(picture),
          m_escapeFirst(std::move(escapeFirst))
    {
        // Made as large as the screen, so that the full-screen switch does not
        // first show a window of the default size.
        SetSize(wxDisplay(parent).GetGeometry());
        m_view = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
        m_view->SetBackgroundStyle(wxBG_STYLE_PAINT);
        m_view->Bind(wxEVT_PAINT, &FullScreenPicture::OnPaint, this);
        m_view->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            m_view->Refresh(false);
            event.Skip();
        });
        Bind(wxEVT_CHAR_HOOK, &FullScreenPicture::OnKey, this);
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Leave(); });
    }

    void Open()
    {
        ShowFullScreen(true);
        m_view->SetFocus();
    }

private:
    // Shrunk into the screen as the panel fits it, never enlarged, centred on black.
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(m_view);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        const wxSize area = m_view->GetClientSize();
        const wxSize fit = ::FitInside(m_picture.GetWidth(), m_picture.GetHeight(), area.x, area.y);
        if (fit.x <= 0 || fit.y <= 0)
            return;
        if (!m_fitted.IsOk() || m_fitted.GetSize() != fit)
            m_fitted = fit == m_picture.GetSize()
                           ? m_picture
                           : wxBitmap(m_picture.ConvertToImage().Scale(fit.x, fit.y, wxIMAGE_QUALITY_NORMAL));
        dc.DrawBitmap(m_fitted, (area.x - fit.x) / 2, (area.y - fit.y) / 2, true);
    }

    // Esc stops a running transfer before it leaves, as it does on the main window.
    void OnKey(wxKeyEvent& event)
    {
        if (event.GetKeyCode() == WXK_F11 && event.GetModifiers() == wxMOD_NONE)
            Leave();
        else if (event.GetKeyCode() == WXK_ESCAPE && !(m_escapeFirst && m_escapeFirst()))
            Leave();
        else if (event.GetKeyCode() != WXK_ESCAPE)
            event.Skip();
    }

    void Leave()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        Hide();
        Destroy();
        FocusPicturePanel();
    }

    wxWindow* m_view = nullptr;
    wxBitmap m_picture;  // the picture at its full size
    wxBitmap m_fitted;   // the picture as large as it is drawn
    std::function<bool()> m_escapeFirst;
    bool m_leaving = false;
};

}  // namespace

void ShowPictureFullScreen(wxWindow* parent, std::function<bool()> escapeFirst)
{
    if (!PictureOnPanel())
        return;
    (new FullScreenPicture(parent, shownPicture.currentPicture, std::move(escapeFirst)))->Open();
}
