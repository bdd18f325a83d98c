#pragma once
// TForm1, the main window. It owns every control under its designer name and the shared
// state of its handlers. The handlers carry their designer names and stay short: they read
// the widgets, call the subsystem that does the work, and write back. They are defined in
// one file per concern: form_create.cpp, form_editor.cpp, form_files.cpp, form_device.cpp,
// form_menu.cpp; form_controls.cpp builds the controls from the tables of form_layout.h.

#include <QMainWindow>
#include <array>

#include "app/form_state.h"
#include "app/ui/file_dialog.h"

class QAction;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTimer;

namespace ui {
class ByteComboBox;
class OutputLineEdit;
}  // namespace ui

namespace app {

class ProgramListBox;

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
    ui::ByteComboBox* ComboBox2 = nullptr;
    QWidget* Panel1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    ui::FileDialog OpenDialog1{ui::FileDialogMode::Open};
    ui::FileDialog SaveDialog1{ui::FileDialogMode::Save};

    FormState& state() { return state_; }
    const FormState& state() const { return state_; }

    // Start-up (form_create.cpp).
    void FormCreate();

    // The program editor (form_editor.cpp).
    void Button1Click(QObject* sender);
    void ListBox1KeyDown(int key);
    void Button61Click();

    // Program and data files (form_files.cpp).
    void Button59Click();
    void Button60Click();

    // Download, run control and the output terminal (form_device.cpp).
    void Button62Click();
    void Button63Click();
    void Button64Click();
    void Button65Click();
    void Timer1Timer();
    void Edit9KeyDown(int key);
    void Edit9Change();

    // Modes (form_menu.cpp).
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();

  private:
    // form_controls.cpp
    void createWindowFrame();
    void createMenu();
    void createProgramList();
    void createCommandButtons();
    void createParameterFields();
    void createActionButtons();
    void createTerminalAndBoxes();
    void createPanel1();
    void createTimers();
    void setTabOrder();
    QWidget* client() const;

    // t_form1.cpp
    void connectHandlers();

    // form_editor.cpp
    std::array<QLineEdit*, 7> parameterFields() const;

    FormState state_;
    double scale_ = 1.0;
};

}  // namespace app
