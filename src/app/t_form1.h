// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TForm1, the main window. It owns every control under its designer name and the shared
// state of its handlers. The handlers carry their designer names and stay short: they read
// the widgets, call the subsystem that does the work, and write back. They are defined in
// one file per concern: form_create.cpp, form_editor.cpp, form_files.cpp, form_device.cpp,
// form_menu.cpp, form_lab.cpp, form_plot.cpp, form_recording.cpp, form_generator.cpp,
// form_shortcuts.cpp, form_hints.cpp, form_port_watch.cpp; form_controls.cpp builds the controls
// from the rows of form_layout.h, a row per control with its member and handler. What the lab
// panel adds of its own lives in objects of their own, which the window makes and hands its
// controls to: the recordings (RecordingPanel), the sweeps of an opened recording
// (SweepBrowser), the watch for a port that went away (PortWatch) and the hints
// (LabPanelHints).

#include <QLocale>
#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

#include "app/example_files.h"
#include "app/form_state.h"
#include "app/ui/file_dialog.h"
#include "lab/plot_clock.h"
#include "lab/plot_modes.h"
#include "lab/plot_turns.h"
#include "lab/readout.h"
#include "recording/recording.h"

class QAction;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QShortcut;
class QTimer;

namespace ui {
class ByteComboBox;
class SvgPicture;
class FittingLabel;
class HintLabel;
class MenuBarKeys;
class OutputLineEdit;
class PlotCanvas;
class PlotExportMenu;
class PlotViewer;
class TriggerControls;
class PlotScale;
}  // namespace ui

namespace app {

class LabPanelHints;
class PortWatch;
class EditorActions;
class EditorDebugger;
class ListingExport;
class ProgramListBox;
class RecordingPanel;
class SweepBrowser;
struct ViewSettings;

// What closes the window without anybody at it.
enum class UnattendedClose {
    StopSignal,       // SIGTERM, SIGINT or SIGHUP: the session or the user ends the process
    WindowDestroyed,  // another client destroyed the window (xdotool windowclose, a log-out)
};

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the window and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, by designer name. The command buttons Button1 to Button58 are
    // CommandButtons[0] to CommandButtons[57]; every control's objectName is its designer
    // name.
    QMenuBar* MainMenu1 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    ProgramListBox* ListBox1 = nullptr;
    std::array<QPushButton*, 58> CommandButtons{};
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QPushButton* Button59 = nullptr;
    QPushButton* Button60 = nullptr;
    QPushButton* Button61 = nullptr;
    QPushButton* Button62 = nullptr;
    QPushButton* Button63 = nullptr;
    QPushButton* Button64 = nullptr;
    QPushButton* Button65 = nullptr;
    ui::OutputLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    ui::ByteComboBox* ComboBox1 = nullptr;
    ui::ByteComboBox* ComboBox2 = nullptr;  // a ui::PortComboBox
    QWidget* Panel1 = nullptr;
    // The help view's pin diagrams, one per board.
    ui::SvgPicture* Image1 = nullptr;
    ui::SvgPicture* Image2 = nullptr;
    ui::SvgPicture* Image3 = nullptr;
    ui::SvgPicture* Image4 = nullptr;
    // The lab panel's group box "In/Out" and its controls.
    QGroupBox* GroupBox1 = nullptr;
    ui::FittingLabel* Label1 = nullptr;
    ui::FittingLabel* Label2 = nullptr;
    ui::FittingLabel* Label3 = nullptr;
    ui::FittingLabel* Label4 = nullptr;
    ui::FittingLabel* Label5 = nullptr;
    ui::FittingLabel* Label6 = nullptr;
    ui::FittingLabel* Label7 = nullptr;
    ui::FittingLabel* Label8 = nullptr;
    ui::FittingLabel* Label9 = nullptr;
    ui::FittingLabel* Label10 = nullptr;
    ui::FittingLabel* Label11 = nullptr;
    ui::FittingLabel* Label12 = nullptr;
    QPushButton* Button75 = nullptr;
    QPushButton* Button76 = nullptr;
    QPushButton* Button77 = nullptr;
    QPushButton* Button78 = nullptr;
    QPushButton* Button79 = nullptr;
    QPushButton* Button80 = nullptr;
    QPushButton* Button81 = nullptr;
    QPushButton* Button82 = nullptr;
    QPushButton* Button86 = nullptr;
    QPushButton* Button87 = nullptr;
    QPushButton* Button88 = nullptr;
    QPushButton* Button89 = nullptr;
    QPushButton* Button90 = nullptr;
    QPushButton* Button91 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QLineEdit* Edit15 = nullptr;
    QLineEdit* Edit16 = nullptr;
    QLineEdit* Edit17 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QLineEdit* Edit19 = nullptr;
    QLineEdit* Edit20 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;
    QScrollBar* ScrollBar3 = nullptr;
    QScrollBar* ScrollBar4 = nullptr;
    // The signal generator's buttons in GroupBox1: [Dat], [Sin], [Rect], [Tri].
    QPushButton* Button92 = nullptr;
    QPushButton* Button83 = nullptr;
    QPushButton* Button84 = nullptr;
    QPushButton* Button85 = nullptr;
    // The plot area: its frame, the canvas the plot draws on (over the frame, under the
    // pictures), the nine plot mode buttons and the two time fields with their units.
    QFrame* Shape1 = nullptr;
    ui::PlotCanvas* Panel1Canvas = nullptr;
    QPushButton* Button66 = nullptr;
    QPushButton* Button67 = nullptr;
    QPushButton* Button68 = nullptr;
    QPushButton* Button69 = nullptr;
    QPushButton* Button70 = nullptr;
    QPushButton* Button71 = nullptr;
    QPushButton* Button72 = nullptr;
    QPushButton* Button73 = nullptr;
    QPushButton* Button74 = nullptr;
    QLineEdit* Edit21 = nullptr;
    QLineEdit* Edit10 = nullptr;
    ui::FittingLabel* Label13 = nullptr;
    ui::FittingLabel* Label14 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    ui::FileDialog OpenDialog1{ui::FileDialogMode::Open};
    ui::FileDialog SaveDialog1{ui::FileDialogMode::Save};
    // The folders of the shipped examples, which Save does not propose (example_files.h);
    // tests name folders of their own.
    void setExampleFolders(std::vector<std::string> folders) {
        exampleFolders_ = std::move(folders);
    }

    FormState& state() { return state_; }
    EditorActions& editorActions() { return *editorActions_; }
    EditorDebugger& editorDebugger() { return *editorDebugger_; }
    ListingExport& listingExport() { return *listingExport_; }
    const FormState& state() const { return state_; }

    // Start-up (form_create.cpp) and closing (form_close.cpp). FormClose runs once; after
    // its burst the port is let go, so nothing more reaches the board.
    void FormCreate();
    void FormClose();
    // The closing as the close button runs it, without the question about a changed program
    // (nobody is there to answer it; a question or save dialog open at the time ends as if
    // cancelled) and with errors on the standard error output instead of a message box. The
    // window is hidden (for a stop signal) and the application's event loop ends with exit
    // code 0. Does not run the closing again when it ran already.
    void closeUnattended(UnattendedClose how);
    // The process ends without coming back to the event loop (the toolkit lost its display
    // and calls exit): what the closing still owes is done without a window or an event, the
    // settings file written and the board's burst sent, unless the closing did them already.
    void closeAtExit();

    // The program editor (form_editor.cpp).
    void Button1Click(QObject* sender);
    void ListBox1KeyDown(int key);
    void Button61Click();

    // Program and data files (form_files.cpp).
    void Button59Click();
    void Button60Click();
    // Opens the program file named at start (kestrum FILE.pbas, as Explorer starts it for a
    // .pbas file) as Open opens one chosen with the program filter.
    void OpenProgramFile(const std::string& path);

    // Download, run control and the output terminal (form_device.cpp).
    void Button62Click();
    void Button63Click();
    void Button64Click();
    void Button65Click();
    void Timer1Timer();
    void Edit9KeyDown(int key);
    void Edit9Change();

    // The lab panel's readout, setters and board profiles, and the board and port boxes
    // (form_lab.cpp).
    void Button75Click();
    void Button76Click();
    void Button77Click();
    void Button78Click();
    void Button79Click();
    void Button80Click();
    void Button81Click();
    void Button82Click();
    void Button86Click();
    void Button87Click();
    void Button88Click();
    void Button89Click();
    void Button90Click();
    void Button91Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void ScrollBar4Change();
    void Timer2Timer();
    void Timer3Timer();
    void ComboBox1Change();
    void ComboBox2Change();
    void Devices();
    // True while the port that the window opened is the virtual board ("SIM:").
    bool holdsVirtualBoard() const;
    // The locale of the computed captions: the user's (QLocale::system()) unless set.
    void setCaptionLocale(const QLocale& locale) { captionLocale_ = locale; }

    // Modes (form_menu.cpp).
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    std::array<ui::SvgPicture*, 4> images() const;

    // The plot area and the nine plot modes (form_plot.cpp). Each plot mode button returns
    // when its plot run ends.
    void Raster();
    void Button66Click();
    void Button67Click();
    void Button68Click();
    void Button69Click();
    void Button70Click();
    void Button71Click();
    void Button72Click();
    void Button73Click();
    void Button74Click();
    // The plot's right-click menu beyond saving: "Open samples..." shows a file that "Save
    // samples..." wrote as the kept sweep, or a recording's first sweep, "Measurements" switches
    // the strip on and off (kept in the user's view settings), "Clear cursors" removes them. Home
    // returns a zoomed view to the fixed one.
    void OpenSamples(const std::string& path);
    // A recording opened shows one sweep at a time: the next and the one before (PgDn and
    // PgUp, or the menu's "Next sweep" and "Previous sweep"); at either end nothing moves.
    void NextSweepClick();
    void PreviousSweepClick();
    void MeasurementsClick(bool shown);
    void XyViewClick(bool shown);
    void ClearCursorsClick();
    void HomeKeyPress();
    ui::PlotViewer& plotViewer() { return *plotViewer_; }
    ui::PlotExportMenu& plotMenu() { return *plotExportMenu_; }
    // The trigger's controls over the plot, switched on from the plot's menu ("Trigger").
    ui::TriggerControls& triggerControls() { return *triggerControls_; }
    // The scale beside and under the grid and the values' unit, from the plot's menu.
    ui::PlotScale& plotScale() { return *plotScale_; }

    // Recording (form_recording.cpp): "Record to file..." in the plot's menu records every
    // sample of every sweep, in the "In/Out" box's menu every readout tick, into a CSV file
    // named in a save dialog; while it runs the entry reads "Stop recording" and a red mark
    // over the plot shows the rows written and the file's size. Leaving the lab panel or
    // closing the window stops both.
    void RecordPlotClick();
    void RecordReadoutClick();
    void stopRecordings();
    // Stops them and waits until each stopped recording's rows are in its file (closing).
    void finishRecordings();
    QMenu& readoutMenu();
    recording::Recording* plotRecording();
    recording::Recording* readoutRecording();
    // The limits of the recordings started after this (tests make them small).
    void setRecordingLimits(recording::RecordingLimits limits);

    // The signal generator (form_generator.cpp).
    void Button83Click();
    void Button84Click();
    void Button85Click();
    void Button92Click();

    // Esc while the lab panel shows (form_shortcuts.cpp): asks a running plot to stop, as the
    // menu items do, and leaves the mode as it is; it also removes the plot's cursors.
    void EscapeKeyPress();

  signals:
    // The port box chose "SIM:" and the window opened it: the virtual board's front panel is
    // wanted beside the window. (That start-up opened it shows in holdsVirtualBoard(): nobody
    // hears a signal while the window is being built.)
    void virtualBoardChosen();

  protected:
    // Closing the window first offers a changed program for saving (Cancel keeps the window
    // open), then runs FormClose; the window closes also when FormClose fails. Once the
    // closing ran (also unattended, while the question was open) it asks nothing and closes.
    void closeEvent(QCloseEvent* event) override;

  private:
    // form_close.cpp: the settings file from the boxes' texts, written once by whichever
    // closing comes to it first.
    void writeSettingsAtClose();

    // form_controls.cpp
    void createWindowFrame();
    void createMenu();
    void createProgramList();
    void createCommandButtons();
    void createParameterFields();
    void createActionButtons();
    void createTerminalAndBoxes();
    void createPanel1();
    void createGroupBox1();
    void createImages();
    void createTimers();
    QWidget* client() const;

    // form_keyboard.cpp: the shown panel owns the keyboard; Tab follows the visual rows.
    std::vector<QWidget*> editorControls() const;
    std::vector<QWidget*> labControls() const;
    void setTabOrder();
    void createKeyboardKeys();
    void coverEditor(bool covered);
    void givePlotAreaKeysToWhatIsShown();
    void focusFirstShownControl();

    // form_accessibility.cpp: names and descriptions for assistive technology.
    void createAccessibleTexts();
    void labelBoxes();
    void describeCommandButtons();
    void describePictures();
    void describePlot(bool afterSweep);

    // t_form1.cpp
    void connectHandlers();
    void connectLabHandlers();

    // form_plot.cpp
    void createPlotArea();
    void connectPlotHandlers();
    void runPlot(lab::PlotMode mode);
    void createPlotMenuEntries();
    void createPlotScale(const ViewSettings& view);

    // form_generator.cpp
    void createSignalGenerator();

    // form_recording.cpp: the recordings and the sweeps of an opened recording.
    void createRecordings();

    // form_port_watch.cpp
    void createPortWatch();
    void showPortLost();

    // form_editor.cpp
    std::array<QLineEdit*, 7> parameterFields() const;
    void createEditorDebugger();

    // form_files.cpp: before New, Open and closing drop a changed program, asks whether to
    // save it. True when the action goes on (unchanged, Discard, or saved).
    bool ProgramMayBeDropped();
    void createListingExport();

    // form_shortcuts.cpp: the editor's keys for New, Open, Save, Run, Stop and Go, active
    // only while the lab panel does not cover the editor, and the lab panel's Esc, active
    // only while it does.
    void createEditorShortcuts();
    void createLabPanelKeys();
    void useKeysOfLabPanel(bool labPanelShown);

    // form_hints.cpp: the lab controls' tooltips, the hints over the plot and the "In/Out"
    // box (the readout's follows Timer2 by itself) and the bit traces' names.
    void createLabHints();
    // After an exchange of the lab panel with the board: "COM error" and why where the user
    // looks when it did not work (LabPanelHints::showExchangeOutcome).
    void showExchangeOutcome(bool worked);

    FormState state_;
    // Undo, moves, clipboard and replacing lines (editor_actions.h).
    EditorActions* editorActions_ = nullptr;
    // Breakpoints, the held line and stepping on the virtual board (editor_debugger.h).
    EditorDebugger* editorDebugger_ = nullptr;
    ui::MenuBarKeys* menuBarKeys_ = nullptr;  // owned by MainMenu1
    // "Export listing..." in the list's menu (listing_export.h).
    ListingExport* listingExport_ = nullptr;
    std::vector<std::string> exampleFolders_ = ExampleFolders();
    bool closingUnattended_ = false;  // the closing reports on stderr, asks nothing
    bool settingsWrittenAtClose_ = false;
    lab::Readout readout_;
    QLocale captionLocale_ = QLocale::system();
    double scale_ = 1.0;
    lab::SerialPlotClock plotClock_;
    // The plot buttons' runs, one at a time: a click while one runs ends it first.
    lab::PlotTurns plotTurns_{state_.stopRequested, [this](lab::PlotMode mode) { runPlot(mode); }};
    std::unique_ptr<ui::PlotViewer> plotViewer_;
    std::unique_ptr<ui::PlotExportMenu> plotExportMenu_;
    ui::TriggerControls* triggerControls_ = nullptr;  // owned by Panel1
    ui::PlotScale* plotScale_ = nullptr;              // owned by Panel1
    QShortcut* homeKey_ = nullptr;
    std::array<QShortcut*, 6> editorShortcuts_{};
    QShortcut* escapeKey_ = nullptr;
    QAction* recordPlotItem_ = nullptr;
    QAction* nextSweepItem_ = nullptr;
    QAction* previousSweepItem_ = nullptr;
    std::unique_ptr<PortWatch> portWatch_;
    std::unique_ptr<LabPanelHints> hints_;
    std::unique_ptr<RecordingPanel> recordings_;
    std::unique_ptr<SweepBrowser> sweeps_;
};

}  // namespace app
