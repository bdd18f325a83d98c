<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de_DE">
<context>
    <name>PlotReadout</name>
    <message>
        <source>%1 (V)</source>
        <translation>%1 (V)</translation>
    </message>
    <message>
        <source>%1 V</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1  rms %2</source>
        <translation>%1  eff %2</translation>
    </message>
    <message>
        <source>width high %1  low %2  rise %3  fall %4</source>
        <translation>Breite hoch %1  tief %2  Anstieg %3  Abfall %4</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>#%1</source>
        <translation>Nr. %1</translation>
    </message>
    <message>
        <source>duty %1</source>
        <translation>Tastgrad %1</translation>
    </message>
    <message>
        <source>f %1</source>
        <translation>f %1</translation>
    </message>
    <message>
        <source>%1 samples</source>
        <translation>%1 Messwerte</translation>
    </message>
    <message>
        <source>T %1</source>
        <translation>T %1</translation>
    </message>
    <message>
        <source>%1  min %2  max %3  mean %4  p-p %5</source>
        <translation>%1  min. %2  max. %3  Mittel %4  Ss %5</translation>
    </message>
    <message>
        <source>T %1  f %2  duty %3</source>
        <translation>T %1  f %2  Tastgrad %3</translation>
    </message>
    <message>
        <source>7..0: %1</source>
        <translation>7..0: %1</translation>
    </message>
    <message>
        <source>x %1  y %2</source>
        <translation>x %1  y %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>t1 %1   t2 %2   Δt %3</source>
        <translation>t1 %1   t2 %2   Δt %3</translation>
    </message>
    <message>
        <source>1/Δt %1</source>
        <translation>1/Δt %1</translation>
    </message>
    <message>
        <source>%1  %2 → %3  Δ %4</source>
        <translation>%1  %2 → %3  Δ %4</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>%1  no answer</source>
        <translation>%1  keine Antwort</translation>
    </message>
    <message>
        <source>%1 of %2 samples got no answer</source>
        <translation>%1 von %2 Messwerten ohne Antwort</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>This sweep took %1, the grid shows %2</source>
        <translation>Dieser Durchlauf dauerte %1, das Raster zeigt %2</translation>
    </message>
    <message>
        <source>This sweep took %1</source>
        <translation>Dieser Durchlauf dauerte %1</translation>
    </message>
    <message>
        <source>Measurements: %1</source>
        <translation>Messungen: %1</translation>
    </message>
    <message>
        <source>Cursors: %1</source>
        <translation>Cursor: %1</translation>
    </message>
</context>
<context>
    <name>PlotZoom</name>
    <message>
        <source>Zoom in on values</source>
        <translation>Werte vergrößern</translation>
    </message>
    <message>
        <source>Ctrl with the wheel zooms the values around the pointer</source>
        <translation>Strg mit dem Mausrad vergrößert die Werte um den Mauszeiger</translation>
    </message>
    <message>
        <source>Zoom out on values</source>
        <translation>Werte verkleinern</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
</context>
<context>
    <name>app::EditorActions</name>
    <message>
        <source>it is no UTF-8 text</source>
        <translation>sie ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>a marker line is no program line</source>
        <translation>eine Markenzeile ist keine Programmzeile</translation>
    </message>
    <message>
        <source>it is no code line (0x and four digits), no label line and no remark</source>
        <translation>sie ist keine Codezeile (0x und vier Ziffern), keine Labelzeile und keine Bemerkung</translation>
    </message>
    <message>
        <source>no command has the opcode %1</source>
        <translation>kein Befehl hat den Opcode %1</translation>
    </message>
    <message>
        <source>the instruction word needs two upper-case hexadecimal digits after the opcode</source>
        <translation>das Befehlswort braucht nach dem Opcode zwei hexadezimale Ziffern in Großbuchstaben</translation>
    </message>
    <message>
        <source>after the instruction word come two blanks and &quot;%1&quot;</source>
        <translation>nach dem Befehlswort kommen zwei Leerzeichen und „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; takes no value</source>
        <translation>„%1“ nimmt keinen Wert</translation>
    </message>
    <message>
        <source>its value gives the digits %1</source>
        <translation>ihr Wert ergibt die Ziffern %1</translation>
    </message>
    <message>
        <source>a jump line ends in &quot;:&quot;</source>
        <translation>eine Sprungzeile endet mit „:“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no label number from 0 to 255</source>
        <translation>„%1“ ist keine Labelnummer von 0 bis 255</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Cut lines</source>
        <translation>Zeilen ausschneiden</translation>
    </message>
    <message>
        <source>Copy lines</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <source>Paste lines</source>
        <translation>Zeilen einfügen</translation>
    </message>
    <message>
        <source>Move lines up</source>
        <translation>Zeilen nach oben</translation>
    </message>
    <message>
        <source>Move lines down</source>
        <translation>Zeilen nach unten</translation>
    </message>
    <message>
        <source>Replace the marked line</source>
        <translation>Markierte Zeile ersetzen</translation>
    </message>
    <message>
        <source>The text was not pasted. Line %1, &quot;%2&quot;: %3.</source>
        <translation>Der Text wurde nicht eingefügt. Zeile %1, „%2“: %3.</translation>
    </message>
    <message>
        <source>Only a code line can be replaced.</source>
        <translation>Nur eine Codezeile kann ersetzt werden.</translation>
    </message>
    <message>
        <source>Line %1 cannot be loaded: %2.</source>
        <translation>Zeile %1 lässt sich nicht laden: %2.</translation>
    </message>
    <message>
        <source>Line %1 is marked: a command click replaces it, Esc keeps it.</source>
        <translation>Zeile %1 ist markiert: ein Befehlsklick ersetzt sie, Esc behält sie.</translation>
    </message>
</context>
<context>
    <name>app::EditorDebugger</name>
    <message>
        <source>Stack: %1</source>
        <translation>Stapel: %1</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Toggle breakpoint</source>
        <translation>Haltepunkt setzen oder löschen</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Einzelschritt</translation>
    </message>
    <message>
        <source>Held before line %1.</source>
        <translation>Angehalten vor Zeile %1.</translation>
    </message>
    <message>
        <source>Held. The board's program is not the one in the list.</source>
        <translation>Angehalten. Das Programm der Platine ist nicht das der Liste.</translation>
    </message>
    <message>
        <source>Breakpoints and stepping work on the virtual board SIM: only; a real board cannot be stepped.</source>
        <translation>Haltepunkte und Einzelschritte gibt es nur auf der virtuellen Platine SIM:; eine echte Platine kann keine Einzelschritte.</translation>
    </message>
    <message>
        <source>Only a code line can have a breakpoint.</source>
        <translation>Nur eine Codezeile kann einen Haltepunkt haben.</translation>
    </message>
    <message>
        <source>Line %1 lies beyond the board's %2 words.</source>
        <translation>Zeile %1 liegt hinter den %2 Wörtern der Platine.</translation>
    </message>
</context>
<context>
    <name>app::ListingExport</name>
    <message>
        <source>Export listing...</source>
        <translation>Listing exportieren...</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)|*.pdf|Text (*.txt)|*.txt</source>
        <translation>PDF-Dokument (*.pdf)|*.pdf|Text (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>(not saved)</source>
        <translation>(nicht gespeichert)</translation>
    </message>
    <message>
        <source>Board: %1</source>
        <translation>Platine: %1</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
</context>
<context>
    <name>app::FoundPorts</name>
    <message>
        <source>No serial number</source>
        <translation>Keine Seriennummer</translation>
    </message>
    <message>
        <source>Serial number %1</source>
        <translation>Seriennummer %1</translation>
    </message>
    <message>
        <source>%1: named by its USB socket, as an identical one is plugged in</source>
        <translation>%1: nach seiner USB-Buchse benannt, da ein baugleiches Gerät eingesteckt ist</translation>
    </message>
    <message>
        <source>%1, also %2</source>
        <translation>%1, auch %2</translation>
    </message>
    <message>
        <source>Now %1, also %2</source>
        <translation>Jetzt %1, auch %2</translation>
    </message>
</context>
<context>
    <name>app::ProgramListBox</name>
    <message>
        <source>Breakpoint</source>
        <translation>Haltepunkt</translation>
    </message>
    <message>
        <source>Runs next</source>
        <translation>Läuft als Nächstes</translation>
    </message>
    <message>
        <source>Being replaced</source>
        <translation>Wird ersetzt</translation>
    </message>
</context>
<context>
    <name>app::TForm1</name>
    <message>
        <source>Pulse and edge figures</source>
        <translation>Puls- und Flankenwerte</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>The program's lines. A command button adds its line before the selected line; Delete removes the selected line</source>
        <translation>Die Zeilen des Programms. Ein Befehlsknopf fügt seine Zeile vor der markierten Zeile ein; Entf (Delete) löscht die markierte Zeile</translation>
    </message>
    <message>
        <source>Value for A = to D =</source>
        <translation>Wert für A = bis D =</translation>
    </message>
    <message>
        <source>The number that A =, B =, C = and D = put into their line: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die A =, B =, C = und D = in ihre Zeile schreiben: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>Value for Pout = to Pulldown =</source>
        <translation>Wert für Pout = bis Pulldown =</translation>
    </message>
    <message>
        <source>The number that Pout =, Pdir=, Pullup = and Pulldown = put into their line</source>
        <translation>Die Zahl, die Pout =, Pdir=, Pullup = und Pulldown = in ihre Zeile schreiben</translation>
    </message>
    <message>
        <source>Value for PWM1 = to A = A Or</source>
        <translation>Wert für PWM1 = bis A = A Or</translation>
    </message>
    <message>
        <source>The number that PWM1 =, PWM 2 =, A = A And and A = A Or put into their line</source>
        <translation>Die Zahl, die PWM1 =, PWM 2 =, A = A And und A = A Or in ihre Zeile schreiben</translation>
    </message>
    <message>
        <source>Value for the delays</source>
        <translation>Wert für die Wartezeiten</translation>
    </message>
    <message>
        <source>How long Delay µs =, Delay ms =, Delay s = and Delay min = wait</source>
        <translation>Wie lange Delay µs =, Delay ms =, Delay s = und Delay min = warten</translation>
    </message>
    <message>
        <source>Label for Label L to If A=B Goto L</source>
        <translation>Marke für Label L bis If A=B Goto L</translation>
    </message>
    <message>
        <source>The label that Goto L, Gosub L and If A=B Goto L jump to; Label L puts the number of the label it made here</source>
        <translation>Die Marke, zu der Goto L, Gosub L und If A=B Goto L springen; Label L trägt hier die Nummer der neuen Marke ein</translation>
    </message>
    <message>
        <source>Label for If A&gt;B Goto L to D*Goto L</source>
        <translation>Marke für If A&gt;B Goto L bis D*Goto L</translation>
    </message>
    <message>
        <source>The label that If A&gt;B Goto L, If A&lt;B Goto L, C*Goto L and D*Goto L jump to</source>
        <translation>Die Marke, zu der If A&gt;B Goto L, If A&lt;B Goto L, C*Goto L und D*Goto L springen</translation>
    </message>
    <message>
        <source>Text for Rem</source>
        <translation>Text für Rem</translation>
    </message>
    <message>
        <source>The text of the remark that Rem adds</source>
        <translation>Der Text des Kommentars, den Rem einfügt</translation>
    </message>
    <message>
        <source>Opens a program (.pbas) or a data table (.dat) chosen in a file dialog</source>
        <translation>Öffnet ein Programm (.pbas) oder eine Datentabelle (.dat), die im Dateidialog gewählt wird</translation>
    </message>
    <message>
        <source>Saves the program (.pbas) or the data table (.dat) into a file</source>
        <translation>Speichert das Programm (.pbas) oder die Datentabelle (.dat) in eine Datei</translation>
    </message>
    <message>
        <source>Starts a new, empty program</source>
        <translation>Beginnt ein neues, leeres Programm</translation>
    </message>
    <message>
        <source>Downloads the program into the board and runs it; the output line shows what it prints</source>
        <translation>Überträgt das Programm auf das Board und startet es; die Ausgabezeile zeigt, was es ausgibt</translation>
    </message>
    <message>
        <source>Downloads the program into the board's EEPROM, where it stays after a reset</source>
        <translation>Überträgt das Programm in das EEPROM des Boards, wo es auch nach einem Reset erhalten bleibt</translation>
    </message>
    <message>
        <source>Stops the board's program (sends I)</source>
        <translation>Hält das Programm des Boards an (sendet I)</translation>
    </message>
    <message>
        <source>The board's program goes on (sends J)</source>
        <translation>Das Programm des Boards läuft weiter (sendet J)</translation>
    </message>
    <message>
        <source>Board output</source>
        <translation>Ausgabe des Boards</translation>
    </message>
    <message>
        <source>What the board's program prints, and the state of the port. The context menu copies, saves or clears it</source>
        <translation>Was das Programm des Boards ausgibt, und der Zustand der Schnittstelle. Das Kontextmenü kopiert, speichert oder löscht die Ausgabe</translation>
    </message>
    <message>
        <source>Number for Input A</source>
        <translation>Zahl für Input A</translation>
    </message>
    <message>
        <source>Enter sends this number to the board's program, which waits for it at Input A</source>
        <translation>Enter sendet diese Zahl an das Programm des Boards, das bei Input A auf sie wartet</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>The kind of board: Pico, Nano, Tiny or CH32</source>
        <translation>Die Art des Boards: Pico, Nano, Tiny oder CH32</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>The serial port of the board, COM1: to COM15:, a device, or SIM: for the built-in virtual board</source>
        <translation>Die serielle Schnittstelle des Boards: COM1: bis COM15:, ein Gerät oder SIM: für das eingebaute virtuelle Board</translation>
    </message>
    <message>
        <source>Adds the line %1 to the program, before the selected line</source>
        <translation>Fügt die Zeile %1 vor der markierten Zeile in das Programm ein</translation>
    </message>
    <message>
        <source>Adds the line %1 to the program, before the selected line, with the value from the field %2 at the end of its row</source>
        <translation>Fügt die Zeile %1 vor der markierten Zeile in das Programm ein, mit dem Wert aus dem Feld %2 am Ende ihrer Reihe</translation>
    </message>
    <message>
        <source>Adds %1, a new label, to the program before the selected line; its number goes into the field %2</source>
        <translation>Fügt %1, eine neue Marke, vor der markierten Zeile in das Programm ein; ihre Nummer kommt in das Feld %2</translation>
    </message>
    <message>
        <source>Adds %1, a remark with the text from the field %2, to the program before the selected line</source>
        <translation>Fügt %1, einen Kommentar mit dem Text aus dem Feld %2, vor der markierten Zeile in das Programm ein</translation>
    </message>
    <message>
        <source>Lab panel</source>
        <translation>Laborpanel</translation>
    </message>
    <message>
        <source>The board's registers, inputs and pins, the setters, the plot and the signal generator</source>
        <translation>Register, Eingänge und Pins des Boards, die Felder zum Setzen, das Diagramm und der Signalgenerator</translation>
    </message>
    <message>
        <source>Value for A</source>
        <translation>Wert für A</translation>
    </message>
    <message>
        <source>Value for B</source>
        <translation>Wert für B</translation>
    </message>
    <message>
        <source>Value for C</source>
        <translation>Wert für C</translation>
    </message>
    <message>
        <source>Value for D</source>
        <translation>Wert für D</translation>
    </message>
    <message>
        <source>Value for Pout</source>
        <translation>Wert für Pout</translation>
    </message>
    <message>
        <source>Value for Pdir</source>
        <translation>Wert für Pdir</translation>
    </message>
    <message>
        <source>Value for Pullup</source>
        <translation>Wert für Pullup</translation>
    </message>
    <message>
        <source>Value for Pulldown</source>
        <translation>Wert für Pulldown</translation>
    </message>
    <message>
        <source>Value for PWM1</source>
        <translation>Wert für PWM1</translation>
    </message>
    <message>
        <source>Value for PWM2</source>
        <translation>Wert für PWM2</translation>
    </message>
    <message>
        <source>PWM1 duty</source>
        <translation>Tastgrad PWM1</translation>
    </message>
    <message>
        <source>PWM2 duty</source>
        <translation>Tastgrad PWM2</translation>
    </message>
    <message>
        <source>ADC reference</source>
        <translation>ADC-Referenz</translation>
    </message>
    <message>
        <source>PWM frequency</source>
        <translation>PWM-Frequenz</translation>
    </message>
    <message>
        <source>Repeat (s)</source>
        <translation>Wiederholung (s)</translation>
    </message>
    <message>
        <source>Time per division (s/div)</source>
        <translation>Zeit pro Teilung (s/div)</translation>
    </message>
    <message>
        <source>Stops the board's program from the lab panel (sends I)</source>
        <translation>Hält das Programm des Boards vom Laborfeld aus an (sendet I)</translation>
    </message>
    <message>
        <source>The board's program goes on, from the lab panel (sends J)</source>
        <translation>Das Programm des Boards läuft weiter, vom Laborfeld aus (sendet J)</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Pins of the Pico board</source>
        <translation>Pins des Pico-Boards</translation>
    </message>
    <message>
        <source>Pins of the Nano board</source>
        <translation>Pins des Nano-Boards</translation>
    </message>
    <message>
        <source>Pins of the Tiny board</source>
        <translation>Pins des Tiny-Boards</translation>
    </message>
    <message>
        <source>Pins of the CH32 board</source>
        <translation>Pins des CH32-Boards</translation>
    </message>
    <message>
        <source>Empty grid; no sweep yet</source>
        <translation>Leeres Raster; noch kein Durchlauf</translation>
    </message>
    <message>
        <source>%1, %2 samples</source>
        <translation>%1, %2 Messwerte</translation>
    </message>
    <message>
        <source>%1 min %2, max %3</source>
        <translation>%1 min. %2, max. %3</translation>
    </message>
    <message>
        <source>%1 high in %2</source>
        <translation>%1 in %2 Messwerten high</translation>
    </message>
    <message>
        <source>Save changes to the program?</source>
        <translation>Änderungen am Programm speichern?</translation>
    </message>
    <message>
        <source>Open samples...</source>
        <translation>Messwerte öffnen...</translation>
    </message>
    <message>
        <source>CSV table (*.csv)|*.csv</source>
        <translation>CSV-Tabelle (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>XY view: AD0 against AD1</source>
        <translation>XY-Ansicht: AD0 über AD1</translation>
    </message>
    <message>
        <source>Shows the last &quot;AD0/1&quot; sweep as AD0 (up) against AD1 (across)</source>
        <translation>Zeigt den letzten Durchlauf von „AD0/1“ als AD0 (nach oben) über AD1 (nach rechts)</translation>
    </message>
    <message>
        <source>Clear cursors</source>
        <translation>Cursor entfernen</translation>
    </message>
    <message>
        <source>Pico board, RP2040. Pins: P0 to P7 on GP0 to GP7; PWM1 on GP8, PWM2 on GP9; AD0 on GP26, AD1 on GP27, AD2 on GP28. Reset: a button from RUN to GND. USB: power and the serial line.</source>
        <translation>Pico-Board, RP2040. Pins: P0 bis P7 an GP0 bis GP7; PWM1 an GP8, PWM2 an GP9; AD0 an GP26, AD1 an GP27, AD2 an GP28. Reset: ein Taster von RUN nach GND. USB: Stromversorgung und serielle Verbindung.</translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 250 kHz divided by a divisor of 1 to 250; Gosub 241, 3.3 V regulator; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation>Eingebaute Unterprogramme: Gosub 240, PWM-Frequenz, 250 kHz geteilt durch einen Teiler von 1 bis 250; Gosub 241, 3,3-V-Regler; Gosub 242, Oszilloskop AD0; Gosub 243, Oszilloskop AD0/1; Gosub 244, Sinus; Gosub 245, DDS mit Oszilloskop; Gosub 246, Wobbeln.</translation>
    </message>
    <message>
        <source>Nano board, Mega328. Pins: P0 to P6 on D2 to D8, P7 on D11; PWM1 on D9, PWM2 on D10; AD0 to AD2 on A0 to A2. Port registers, bit n is pin Pn: Pout, output levels; Pdir, direction, input or output; Pin, pin states, read; Pullup, pull-up resistors on.</source>
        <translation>Nano-Board, Mega328. Pins: P0 bis P6 an D2 bis D8, P7 an D11; PWM1 an D9, PWM2 an D10; AD0 bis AD2 an A0 bis A2. Port-Register, Bit n ist Pin Pn: Pout, Ausgangspegel; Pdir, Richtung, Eingang oder Ausgang; Pin, Zustände der Pins, gelesen; Pullup, Pull-up-Widerstände ein.</translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 0 = 30 Hz, 1 = 120 Hz, 2 = 490 Hz, 3 = 3.9 kHz, 4 = 31 kHz; Gosub 241, ADC reference, 0 = 1.1 V, 1 = Ext (AREF), 2 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation>Eingebaute Unterprogramme: Gosub 240, PWM-Frequenz, 0 = 30 Hz, 1 = 120 Hz, 2 = 490 Hz, 3 = 3,9 kHz, 4 = 31 kHz; Gosub 241, ADC-Referenz, 0 = 1,1 V, 1 = Ext (AREF), 2 = VDD; Gosub 242, Oszilloskop AD0; Gosub 243, Oszilloskop AD0/1; Gosub 244, Sinus; Gosub 245, DDS mit Oszilloskop; Gosub 246, Wobbeln.</translation>
    </message>
    <message>
        <source>Tiny board, Tiny3216. Pins: P0 to P3 on PC0 to PC3, P4 to P7 on PA4, PA5, PA7 and PB5; PWM; AD0 to AD2 on PA1 to PA3; DA, analogue output, on PA6; UPDI, programming pin and reset, on PA0; TxD and RxD, serial line to the USB adapter.</source>
        <translation>Tiny-Board, Tiny3216. Pins: P0 bis P3 an PC0 bis PC3, P4 bis P7 an PA4, PA5, PA7 und PB5; PWM; AD0 bis AD2 an PA1 bis PA3; DA, Analogausgang, an PA6; UPDI, Programmier-Pin und Reset, an PA0; TxD und RxD, serielle Verbindung zum USB-Adapter.</translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 0 = 78.1 kHz, 1 = 39.1 kHz, 2 = 19.5 kHz, 3 = 9.8 kHz, 4 = 4.9 kHz, 5 = 1.2 kHz, 6 = 305 Hz, 7 = 76 Hz; Gosub 241, ADC reference, 0 = 0.55 V, 1 = 1.1 V, 2 = 1.5 V, 3 = 2.5 V, 4 = 4.3 V, 5 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation>Eingebaute Unterprogramme: Gosub 240, PWM-Frequenz, 0 = 78,1 kHz, 1 = 39,1 kHz, 2 = 19,5 kHz, 3 = 9,8 kHz, 4 = 4,9 kHz, 5 = 1,2 kHz, 6 = 305 Hz, 7 = 76 Hz; Gosub 241, ADC-Referenz, 0 = 0,55 V, 1 = 1,1 V, 2 = 1,5 V, 3 = 2,5 V, 4 = 4,3 V, 5 = VDD; Gosub 242, Oszilloskop AD0; Gosub 243, Oszilloskop AD0/1; Gosub 244, Sinus; Gosub 245, DDS mit Oszilloskop; Gosub 246, Wobbeln.</translation>
    </message>
    <message>
        <source>CH32 board, CH32V003F4P6, with an operational amplifier. Pins: P0 to P7 on PC0 to PC7; PWM1 on PD2, PWM2 on PD3; AD0 on PA2, AD1 on PA1, AD2 on PD4; SWIO, TxD, RxD and Reset.</source>
        <translation>CH32-Board, CH32V003F4P6, mit einem Operationsverstärker. Pins: P0 bis P7 an PC0 bis PC7; PWM1 an PD2, PWM2 an PD3; AD0 an PA2, AD1 an PA1, AD2 an PD4; SWIO, TxD, RxD und Reset.</translation>
    </message>
    <message>
        <source>Built-in subroutines, Gosub 240 to 255: Gosub 240, PWM frequency, 187.5 kHz divided by 1 to 187; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep; Gosub 241, 247 to 249 and 251 to 255, further PWM frequencies, scope, sine, DDS and sweep routines; Gosub 250, functions selected by register B: flash access, data-table access, output modes, amplifier (op-amp), measure resistance, measure capacitance, measure frequency, reset, crystal (PA1, PA2). Set B, then Gosub 250.</source>
        <translation>Eingebaute Unterprogramme, Gosub 240 bis 255: Gosub 240, PWM-Frequenz, 187,5 kHz geteilt durch 1 bis 187; Gosub 242, Oszilloskop AD0; Gosub 243, Oszilloskop AD0/1; Gosub 244, Sinus; Gosub 245, DDS mit Oszilloskop; Gosub 246, Wobbeln; Gosub 241, 247 bis 249 und 251 bis 255, weitere PWM-Frequenzen sowie Oszilloskop-, Sinus-, DDS- und Wobbel-Routinen; Gosub 250, Funktionen, die Register B auswählt: Flash-Zugriff, Zugriff auf die Datentabelle, Ausgabemodi, Verstärker (Operationsverstärker), Widerstand messen, Kapazität messen, Frequenz messen, Reset, Quarz (PA1, PA2). Erst B setzen, dann Gosub 250.</translation>
    </message>
    <message>
        <source>Starts the readout: asks A, B, C, D, E, F, G and H once a second</source>
        <translation>Startet die Anzeige: fragt einmal pro Sekunde A, B, C, D, E, F, G und H ab</translation>
    </message>
    <message>
        <source>Stops the readout; the values shown stay as last read</source>
        <translation>Hält die Anzeige an; die Werte bleiben so stehen, wie sie zuletzt gelesen wurden</translation>
    </message>
    <message>
        <source>Register A as last read (asks A)</source>
        <translation>Register A, zuletzt gelesen (fragt A ab)</translation>
    </message>
    <message>
        <source>Register B as last read (asks B)</source>
        <translation>Register B, zuletzt gelesen (fragt B ab)</translation>
    </message>
    <message>
        <source>Register C as last read (asks C)</source>
        <translation>Register C, zuletzt gelesen (fragt C ab)</translation>
    </message>
    <message>
        <source>Register D as last read (asks D)</source>
        <translation>Register D, zuletzt gelesen (fragt D ab)</translation>
    </message>
    <message>
        <source>The pins P0 to P7 as last read, one bit each (asks H)</source>
        <translation>Die Pins P0 bis P7, zuletzt gelesen, je ein Bit (fragt H ab)</translation>
    </message>
    <message>
        <source>Analogue input AD0 as last read, 0 to 255 (asks E)</source>
        <translation>Analogeingang AD0, zuletzt gelesen, 0 bis 255 (fragt E ab)</translation>
    </message>
    <message>
        <source>Analogue input AD1 as last read, 0 to 255 (asks F)</source>
        <translation>Analogeingang AD1, zuletzt gelesen, 0 bis 255 (fragt F ab)</translation>
    </message>
    <message>
        <source>Analogue input AD2 as last read, 0 to 255 (asks G)</source>
        <translation>Analogeingang AD2, zuletzt gelesen, 0 bis 255 (fragt G ab)</translation>
    </message>
    <message>
        <source>Sends R and the number: sets register A</source>
        <translation>Sendet R und die Zahl: setzt Register A</translation>
    </message>
    <message>
        <source>Sends S and the number: sets register B</source>
        <translation>Sendet S und die Zahl: setzt Register B</translation>
    </message>
    <message>
        <source>Sends T and the number: sets register C</source>
        <translation>Sendet T und die Zahl: setzt Register C</translation>
    </message>
    <message>
        <source>Sends U and the number: sets register D</source>
        <translation>Sendet U und die Zahl: setzt Register D</translation>
    </message>
    <message>
        <source>Sends L and the number: sets the port's outputs P0 to P7</source>
        <translation>Sendet L und die Zahl: setzt die Ausgänge P0 bis P7 des Ports</translation>
    </message>
    <message>
        <source>Sends K and the number: sets the port's direction
(a 1 bit makes its pin an output)</source>
        <translation>Sendet K und die Zahl: setzt die Richtung des Ports
(ein 1-Bit macht seinen Pin zum Ausgang)</translation>
    </message>
    <message>
        <source>Sends M and the number: pull-ups on the pins whose bits are 1</source>
        <translation>Sendet M und die Zahl: Pull-ups an den Pins, deren Bits 1 sind</translation>
    </message>
    <message>
        <source>Sends N and the number: pull-downs on the pins whose bits are 1</source>
        <translation>Sendet N und die Zahl: Pull-downs an den Pins, deren Bits 1 sind</translation>
    </message>
    <message>
        <source>Sends O and the number: sets PWM output 1 (0 to 255)</source>
        <translation>Sendet O und die Zahl: setzt PWM-Ausgang 1 (0 bis 255)</translation>
    </message>
    <message>
        <source>Sends P and the number: sets PWM output 2 (0 to 255)</source>
        <translation>Sendet P und die Zahl: setzt PWM-Ausgang 2 (0 bis 255)</translation>
    </message>
    <message>
        <source>The number A= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die A= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number B= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die B= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number C= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die C= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number D= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die D= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number Pout= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die Pout= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number Pdir= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die Pdir= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number Pullup= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die Pullup= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number Pulldown= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die Pulldown= sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number PWM1 sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die PWM1 sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>The number PWM2 sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation>Die Zahl, die PWM2 sendet: dezimal, 0x hexadezimal oder 0b binär</translation>
    </message>
    <message>
        <source>Sends I: stops the program on the board</source>
        <translation>Sendet I: hält das Programm auf dem Board an</translation>
    </message>
    <message>
        <source>Sends J: the program on the board goes on</source>
        <translation>Sendet J: das Programm auf dem Board läuft weiter</translation>
    </message>
    <message>
        <source>Sends O and the position at every move: PWM output 1 (0 to 255)</source>
        <translation>Sendet bei jeder Bewegung O und die Stellung: PWM-Ausgang 1 (0 bis 255)</translation>
    </message>
    <message>
        <source>Sends P and the position at every move: PWM output 2 (0 to 255)</source>
        <translation>Sendet bei jeder Bewegung P und die Stellung: PWM-Ausgang 2 (0 bis 255)</translation>
    </message>
    <message>
        <source>Sends W and the position: the ADC reference (Nano and Tiny only)</source>
        <translation>Sendet W und die Stellung: die ADC-Referenz (nur Nano und Tiny)</translation>
    </message>
    <message>
        <source>Sends V and the board's setting for the position: the PWM frequency</source>
        <translation>Sendet V und die Einstellung des Boards für die Stellung: die PWM-Frequenz</translation>
    </message>
    <message>
        <source>PWM output 1 as its slider set it</source>
        <translation>PWM-Ausgang 1, wie sein Schieberegler ihn gesetzt hat</translation>
    </message>
    <message>
        <source>PWM output 2 as its slider set it</source>
        <translation>PWM-Ausgang 2, wie sein Schieberegler ihn gesetzt hat</translation>
    </message>
    <message>
        <source>The ADC reference its slider set</source>
        <translation>Die ADC-Referenz, die ihr Schieberegler gesetzt hat</translation>
    </message>
    <message>
        <source>The PWM frequency its slider set</source>
        <translation>Die PWM-Frequenz, die ihr Schieberegler gesetzt hat</translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a sine to the board's signal generator;
the readout pauses</source>
        <translation>Sendet Q und 257 Werte eines Sinus an den Signalgenerator des Boards;
die Anzeige pausiert</translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a rectangle (0, then 255) to the board's signal generator;
the readout pauses</source>
        <translation>Sendet Q und 257 Werte eines Rechtecks (0, dann 255) an den Signalgenerator des Boards;
die Anzeige pausiert</translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a triangle to the board's signal generator;
the readout pauses</source>
        <translation>Sendet Q und 257 Werte eines Dreiecks an den Signalgenerator des Boards;
die Anzeige pausiert</translation>
    </message>
    <message>
        <source>Sends Q and the data table (the last Plotter sweep or an opened .dat file)
to the board's signal generator; the readout pauses</source>
        <translation>Sendet Q und die Datentabelle (den letzten Plotter-Durchlauf oder eine geöffnete .dat-Datei)
an den Signalgenerator des Boards; die Anzeige pausiert</translation>
    </message>
    <message>
        <source>Plots the numbers the board prints, one a line, and keeps 256 of them as the data table.
Esc or a menu item stops the plot</source>
        <translation>Zeichnet die Zahlen, die das Board ausgibt, eine pro Zeile, als Kurve und behält 256 davon als Datentabelle.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Plots the pairs of numbers the board prints as two traces.
Esc or a menu item stops the plot</source>
        <translation>Zeichnet die Zahlenpaare, die das Board ausgibt, als zwei Kurven.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Plots the pairs of numbers the board prints: the first up, the second across.
Esc or a menu item stops the plot</source>
        <translation>Zeichnet die Zahlenpaare, die das Board ausgibt: die erste nach oben, die zweite nach rechts.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Plots the bits of the numbers the board prints as the traces P0 to P7.
Esc or a menu item stops the plot</source>
        <translation>Zeichnet die Bits der Zahlen, die das Board ausgibt, als die Kurven P0 bis P7.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Asks E for AD0 at every sample and plots it.
Esc or a menu item stops the plot</source>
        <translation>Fragt bei jedem Messwert mit E den Eingang AD0 ab und zeichnet ihn als Kurve.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Asks F for AD1 at every sample and plots it.
Esc or a menu item stops the plot</source>
        <translation>Fragt bei jedem Messwert mit F den Eingang AD1 ab und zeichnet ihn als Kurve.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Asks E and F at every sample: AD0 black, AD1 red; the readout runs on.
Esc or a menu item stops the plot</source>
        <translation>Fragt bei jedem Messwert E und F ab: AD0 schwarz, AD1 rot; die Anzeige läuft weiter.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Asks E, F and G at every sample: AD0 black, AD1 red, AD2 green; the readout runs on.
Esc or a menu item stops the plot</source>
        <translation>Fragt bei jedem Messwert E, F und G ab: AD0 schwarz, AD1 rot, AD2 grün; die Anzeige läuft weiter.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Asks H for the pins at every sample and plots them as the traces P0 to P7.
Esc or a menu item stops the plot</source>
        <translation>Fragt bei jedem Messwert mit H die Pins ab und zeichnet sie als die Kurven P0 bis P7.
Esc oder ein Menüpunkt beendet das Zeichnen</translation>
    </message>
    <message>
        <source>Repeat time in seconds: the wait after each sweep before the next;
0 draws one sweep</source>
        <translation>Wiederholzeit in Sekunden: die Pause nach jedem Durchlauf vor dem nächsten;
0 zeichnet einen einzigen Durchlauf</translation>
    </message>
    <message>
        <source>Seconds per grid column for AD0 to Port 0...7: 50 samples a column
(0,2 s: one sample every 4 ms, a sweep of 2 s)</source>
        <translation>Sekunden pro Rasterspalte für AD0 bis Port 0...7: 50 Messwerte pro Spalte
(0,2 s: ein Messwert alle 4 ms, ein Durchlauf von 2 s)</translation>
    </message>
    <message>
        <source>Right-click: Save picture... or Save samples...</source>
        <translation>Rechtsklick: Bild speichern... oder Messwerte speichern...</translation>
    </message>
    <message>
        <source>Waiting for the board to print numbers</source>
        <translation>Warte auf Zahlen vom Board</translation>
    </message>
    <message>
        <source>Paused: On resumes</source>
        <translation>Pausiert: On setzt fort</translation>
    </message>
    <message>
        <source>Record to file...</source>
        <translation>In Datei aufzeichnen...</translation>
    </message>
    <message>
        <source>Next sweep</source>
        <translation>Nächster Durchlauf</translation>
    </message>
    <message>
        <source>Previous sweep</source>
        <translation>Voriger Durchlauf</translation>
    </message>
    <message>
        <source>Sweep %1 of %2 (PgUp, PgDn)</source>
        <translation>Durchlauf %1 von %2 (PgUp, PgDn)</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <source>Recording the plot</source>
        <translation>Aufzeichnung des Diagramms</translation>
    </message>
    <message>
        <source>Recording the readout</source>
        <translation>Aufzeichnung der Anzeige</translation>
    </message>
    <message>
        <source>%1: %2 rows, %3</source>
        <translation>%1: %2 Zeilen, %3</translation>
    </message>
    <message>
        <source>%1 rows dropped: the disk was too slow</source>
        <translation>%1 Zeilen verloren: Der Datenträger war zu langsam</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <source>%1 no answer</source>
        <translation>%1 keine Antwort</translation>
    </message>
    <message>
        <source>%1 of them without an answer</source>
        <translation>%1 davon ohne Antwort</translation>
    </message>
    <message>
        <source>No answer from the board: nothing to draw</source>
        <translation>Keine Antwort vom Board: nichts zu zeichnen</translation>
    </message>
    <message>
        <source>; values in italics: not fresh</source>
        <translation>; kursive Werte: nicht aktuell</translation>
    </message>
    <message>
        <source>Not fresh: the board did not answer, the value is as last read</source>
        <translation>Nicht aktuell: Das Board hat nicht geantwortet, der Wert ist der zuletzt gelesene</translation>
    </message>
</context>
<context>
    <name>board_panel</name>
    <message>
        <source>the board takes no commands now</source>
        <translation>das Board nimmt jetzt keine Befehle an</translation>
    </message>
</context>
<context>
    <name>board_panel::AnalogueRow</name>
    <message>
        <source>Hold %1 at a level of your own</source>
        <translation>%1 auf einem eigenen Pegel halten</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>Pegel %1</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>AD0 carries the waveform</source>
        <translation>AD0 führt die Signalform</translation>
    </message>
    <message>
        <source>%1 follows PWM%2</source>
        <translation>%1 folgt PWM%2</translation>
    </message>
    <message>
        <source>%1 automatic</source>
        <translation>%1 automatisch</translation>
    </message>
    <message>
        <source>Play file...</source>
        <translation>Datei abspielen...</translation>
    </message>
    <message>
        <source>Play a file on AD0</source>
        <translation>Eine Datei auf AD0 abspielen</translation>
    </message>
    <message>
        <source>AD0 plays a column of a CSV file, over and over at its own pace</source>
        <translation>AD0 spielt eine Spalte einer CSV-Datei ab, immer wieder, in deren eigenem Takt</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Abspielen beenden</translation>
    </message>
    <message>
        <source>AD0 plays %1; a click gives it the waveform again</source>
        <translation>AD0 spielt %1 ab; ein Klick gibt ihm wieder die Signalform</translation>
    </message>
</context>
<context>
    <name>board_panel::BoardPanelWindow</name>
    <message>
        <source>Virtual board</source>
        <translation>Virtuelles Board</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Registers</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Data memory</source>
        <translation>Datenspeicher</translation>
    </message>
    <message>
        <source>Pins</source>
        <translation>Pins</translation>
    </message>
    <message>
        <source>PWM outputs</source>
        <translation>PWM-Ausgänge</translation>
    </message>
    <message>
        <source>Analogue inputs</source>
        <translation>Analogeingänge</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Pins and signals</source>
        <translation>Pins und Signale</translation>
    </message>
    <message>
        <source>Play file on AD0</source>
        <translation>Datei auf AD0 abspielen</translation>
    </message>
    <message>
        <source>CSV table (*.csv);;All files (*)</source>
        <translation>CSV-Tabelle (*.csv);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>board_panel::MemoryGrid</name>
    <message>
        <source>Data memory; the marked cell is the one [B+] reads and writes</source>
        <translation>Datenspeicher; die markierte Zelle ist die, die [B+] liest und schreibt</translation>
    </message>
    <message>
        <source>Data memory</source>
        <translation>Datenspeicher</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>the cell that [B+] reads and writes</source>
        <translation>die Zelle, die [B+] liest und schreibt</translation>
    </message>
</context>
<context>
    <name>board_panel::PinLeds</name>
    <message>
        <source>Round: output, square: input. Click an input to drive it high, low, or let it go.</source>
        <translation>Rund: Ausgang, eckig: Eingang. Ein Klick auf einen Eingang legt ihn auf high oder low oder gibt ihn wieder frei.</translation>
    </message>
    <message>
        <source>Pins</source>
        <translation>Pins</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>input</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>held high</source>
        <translation>fest auf high</translation>
    </message>
    <message>
        <source>held low</source>
        <translation>fest auf low</translation>
    </message>
    <message>
        <source>high</source>
        <translation>high</translation>
    </message>
    <message>
        <source>low</source>
        <translation>low</translation>
    </message>
    <message>
        <source>pull-up</source>
        <translation>Pull-up</translation>
    </message>
    <message>
        <source>pull-down</source>
        <translation>Pull-down</translation>
    </message>
    <message>
        <source>held H</source>
        <translation>fest H</translation>
    </message>
    <message>
        <source>held L</source>
        <translation>fest L</translation>
    </message>
    <message>
        <source>up+dn</source>
        <translation>Pu+Pd</translation>
    </message>
    <message>
        <source>pull up</source>
        <translation>Pull-up</translation>
    </message>
    <message>
        <source>pull dn</source>
        <translation>Pull-dn</translation>
    </message>
    <message>
        <source>out</source>
        <translation>Ausg.</translation>
    </message>
    <message>
        <source>in</source>
        <translation>Eing.</translation>
    </message>
</context>
<context>
    <name>board_panel::PrintedView</name>
    <message>
        <source>Printed lines</source>
        <translation>Ausgegebene Zeilen</translation>
    </message>
</context>
<context>
    <name>board_panel::ProgramView</name>
    <message>
        <source>Board program</source>
        <translation>Programm im Board</translation>
    </message>
    <message>
        <source>The program stored in the board; the line about to run is selected</source>
        <translation>Das im Board gespeicherte Programm; die Zeile, die als Nächstes läuft, ist markiert</translation>
    </message>
</context>
<context>
    <name>board_panel::RegisterView</name>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Waiting for input</source>
        <translation>Wartet auf Eingabe</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Return addresses, the next one first</source>
        <translation>Rücksprungadressen, die nächste zuerst</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
</context>
<context>
    <name>board_panel::RunControls</name>
    <message>
        <source>Full speed</source>
        <translation>Volle Geschwindigkeit</translation>
    </message>
    <message>
        <source>%1 / s</source>
        <translation>%1 / s</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Hold the program (as "I" does)</source>
        <translation>Das Programm anhalten (wie „I“)</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Run one instruction</source>
        <translation>Einen Befehl ausführen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Go on (as "J" does)</source>
        <translation>Weiterlaufen (wie „J“)</translation>
    </message>
    <message>
        <source>Instructions a second</source>
        <translation>Befehle pro Sekunde</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Tempo</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>no answer from the board</source>
        <translation>keine Antwort vom Board</translation>
    </message>
</context>
<context>
    <name>editor</name>
    <message>
        <source>Label number %1 is out of range: labels go from 0 to 255</source>
        <translation>Die Markennummer %1 liegt außerhalb des Bereichs: Marken gehen von 0 bis 255</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>"%1" is no program file (it holds binary data)</source>
        <translation>„%1“ ist keine Programmdatei (sie enthält Binärdaten)</translation>
    </message>
    <message>
        <source>"%1" is no data file (it holds binary data)</source>
        <translation>„%1“ ist keine Datendatei (sie enthält Binärdaten)</translation>
    </message>
    <message>
        <source>Cannot read "%1": the file is larger than %2 MB</source>
        <translation>„%1“ lässt sich nicht lesen: Die Datei ist größer als %2 MB</translation>
    </message>
    <message>
        <source>"%1" is a device, not a file</source>
        <translation>„%1“ ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>"%1" is a named pipe, not a file</source>
        <translation>„%1“ ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>"%1" is a socket, not a file</source>
        <translation>„%1“ ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>Cannot read "%1": %2</source>
        <translation>„%1“ lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Cannot write "%1": %2</source>
        <translation>„%1“ lässt sich nicht schreiben: %2</translation>
    </message>
</context>
<context>
    <name>lab</name>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>the last row is cut short and was left out</source>
        <translation>die letzte Zeile ist abgeschnitten und wurde ausgelassen</translation>
    </message>
    <message>
        <source>a line longer than %1 KiB</source>
        <translation>eine Zeile, länger als %1 KiB</translation>
    </message>
    <message>
        <source>%1 columns where the header has %2</source>
        <translation>%1 Spalten, wo die Kopfzeile %2 hat</translation>
    </message>
    <message>
        <source>%1 in column %2 is not a whole number from 0 to %3</source>
        <translation>%1 in der Spalte %2 ist keine ganze Zahl von 0 bis %3</translation>
    </message>
    <message>
        <source>%1 in column "%2" is not a time in ms</source>
        <translation>%1 in der Spalte „%2“ ist keine Zeit in ms</translation>
    </message>
    <message>
        <source>the time %1 lies before the row above</source>
        <translation>die Zeit %1 liegt vor der Zeile darüber</translation>
    </message>
    <message>
        <source>%1 is no samples file: it is larger than %2 KiB</source>
        <translation>%1 ist keine Messwertdatei: Sie ist größer als %2 KiB</translation>
    </message>
    <message>
        <source>%1 in column "Index" where %2 belongs</source>
        <translation>%1 in der Spalte „Index“, wo %2 hingehört</translation>
    </message>
    <message>
        <source>the file changed since it was opened</source>
        <translation>die Datei hat sich geändert, seit sie geöffnet wurde</translation>
    </message>
    <message>
        <source>an empty line among the samples</source>
        <translation>eine leere Zeile zwischen den Messwerten</translation>
    </message>
    <message>
        <source>%1 has no column %2; its columns are %3</source>
        <translation>%1 hat keine Spalte %2; ihre Spalten sind %3</translation>
    </message>
    <message>
        <source>no rows to play</source>
        <translation>keine Zeilen zum Abspielen</translation>
    </message>
    <message>
        <source>more rows than a sweep of %1 has</source>
        <translation>mehr Zeilen, als ein Durchlauf von %1 hat</translation>
    </message>
    <message>
        <source>%1 in column "Mode" is no plot mode of these traces</source>
        <translation>%1 in der Spalte „Mode“ ist keine Plotart dieser Kurven</translation>
    </message>
    <message>
        <source>the header %1 is not one a recording has</source>
        <translation>die Kopfzeile %1 ist keine einer Aufzeichnung</translation>
    </message>
    <message>
        <source>the recording holds no sweep</source>
        <translation>die Aufzeichnung enthält keinen Durchlauf</translation>
    </message>
    <message>
        <source>more rows than a sweep of %1 has (%2)</source>
        <translation>mehr Zeilen, als ein Durchlauf von %1 hat (%2)</translation>
    </message>
    <message>
        <source>the header %1 is not one that "Save samples..." writes</source>
        <translation>die Kopfzeile %1 ist keine, die „Messwerte speichern...“ schreibt</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>recording</name>
    <message>
        <source>The recording ended: its file holds "%1" sweeps, not "%2"</source>
        <translation>Die Aufzeichnung wurde beendet: Ihre Datei enthält Durchläufe von „%1“, nicht von „%2“</translation>
    </message>
</context>
<context>
    <name>serial</name>
    <message>
        <source>could not be opened</source>
        <translation>ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>no such serial port on this machine (kestrum-ports lists them)</source>
        <translation>diese serielle Schnittstelle gibt es auf diesem Rechner nicht (kestrum-ports listet sie auf)</translation>
    </message>
    <message>
        <source>not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)</source>
        <translation>kein Gerät: Tippen Sie einen Namen unter /dev (ttyUSB0) oder einen Pfad (/dev/ttyUSB0) ein</translation>
    </message>
    <message>
        <source>not a port: type a COM port's name (COM3) or its device name (\\.\COM3)</source>
        <translation>keine Schnittstelle: Tippen Sie den Namen einer COM-Schnittstelle (COM3) oder ihren Gerätenamen (\\.\COM3) ein</translation>
    </message>
    <message>
        <source>does not take the line settings (1,000,000 baud, 8N1, raw)</source>
        <translation>nimmt die Leitungseinstellungen nicht an (1.000.000 Baud, 8N1, roh)</translation>
    </message>
    <message>
        <source>runs at %1 baud, not at 1,000,000</source>
        <translation>läuft mit %1 Baud, nicht mit 1.000.000</translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation>das Gerät wurde getrennt</translation>
    </message>
    <message>
        <source>the device went away (%1)</source>
        <translation>das Gerät wurde getrennt (%1)</translation>
    </message>
    <message>
        <source>%1; waiting for it to come back</source>
        <translation>%1; warte, bis es wieder da ist</translation>
    </message>
    <message>
        <source>stopped taking data</source>
        <translation>nimmt keine Daten mehr an</translation>
    </message>
    <message>
        <source>not a serial line</source>
        <translation>keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>%1 (another program holds the port)</source>
        <translation>%1 (ein anderes Programm belegt die Schnittstelle)</translation>
    </message>
    <message>
        <source>the board takes no data</source>
        <translation>das Board nimmt keine Daten an</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>not a port: type a COM port's name (COM3) or its device name (\\.\COM3)</source>
        <translation>keine Schnittstelle: Tippen Sie den Namen einer COM-Schnittstelle (COM3) oder ihren Gerätenamen (\\.\COM3) ein</translation>
    </message>
    <message>
        <source>Kestrum's udev rule (60-kestrum.rules, see the README) lets the user at the seat open the boards' ports.</source>
        <translation>Die udev-Regel von Kestrum (60-kestrum.rules, siehe README) erlaubt dem Benutzer am Arbeitsplatz, die Schnittstellen der Boards zu öffnen.</translation>
    </message>
    <message>
        <source>Add your user to the group that owns the port (ls -lL shows it) with sudo usermod -aG GROUP $USER, and log in again. %1</source>
        <translation>Fügen Sie Ihren Benutzer mit sudo usermod -aG GRUPPE $USER der Gruppe hinzu, der die Schnittstelle gehört (ls -lL zeigt sie), und melden Sie sich neu an. %1</translation>
    </message>
    <message>
        <source>The port belongs to the group %1, which is not one to join. %2</source>
        <translation>Die Schnittstelle gehört der Gruppe %1, der man nicht beitreten sollte. %2</translation>
    </message>
    <message>
        <source>Its group, %1, may not read and write it either. %2</source>
        <translation>Auch ihre Gruppe %1 darf sie nicht lesen und schreiben. %2</translation>
    </message>
    <message>
        <source>The port belongs to the group %1: add your user to it (sudo usermod -aG %2 $USER) and log in again.</source>
        <translation>Die Schnittstelle gehört der Gruppe %1: Fügen Sie Ihren Benutzer hinzu (sudo usermod -aG %2 $USER) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>No port given: choose one in the port box or type its name</source>
        <translation>Keine Schnittstelle angegeben: Wählen Sie eine im Schnittstellenfeld oder tippen Sie ihren Namen ein</translation>
    </message>
    <message>
        <source>the virtual board is not running</source>
        <translation>das virtuelle Board läuft nicht</translation>
    </message>
</context>
<context>
    <name>ui::HelpPictures</name>
    <message>
        <source>0 = 0.55 V, 1 = 1.1 V, 2 = 1.5 V,</source>
        <translation>0 = 0,55 V, 1 = 1,1 V, 2 = 1,5 V,</translation>
    </message>
    <message>
        <source>0 = 1.1 V, 1 = Ext (AREF), 2 = VDD</source>
        <translation>0 = 1,1 V, 1 = Ext (AREF), 2 = VDD</translation>
    </message>
    <message>
        <source>0 = 78.1 kHz, 1 = 39.1 kHz, 2 = 19.5 kHz,</source>
        <translation>0 = 78,1 kHz, 1 = 39,1 kHz, 2 = 19,5 kHz,</translation>
    </message>
    <message>
        <source>187.5 kHz ÷ 1 … 187</source>
        <translation>187,5 kHz ÷ 1 … 187</translation>
    </message>
    <message>
        <source>250 kHz ÷ divisor 1 … 250</source>
        <translation>250 kHz ÷ Teiler 1 … 250</translation>
    </message>
    <message>
        <source>3 = 2.5 V, 4 = 4.3 V, 5 = VDD</source>
        <translation>3 = 2,5 V, 4 = 4,3 V, 5 = VDD</translation>
    </message>
    <message>
        <source>3 = 3.9 kHz, 4 = 31 kHz</source>
        <translation>3 = 3,9 kHz, 4 = 31 kHz</translation>
    </message>
    <message>
        <source>3 = 9.8 kHz, 4 = 4.9 kHz, 5 = 1.2 kHz,</source>
        <translation>3 = 9,8 kHz, 4 = 4,9 kHz, 5 = 1,2 kHz,</translation>
    </message>
    <message>
        <source>3.3 V regulator</source>
        <translation>3,3-V-Regler</translation>
    </message>
    <message>
        <source>ADC reference</source>
        <translation>ADC-Referenz</translation>
    </message>
    <message>
        <source>CH32V003F4P6 board</source>
        <translation>CH32V003F4P6-Board</translation>
    </message>
    <message>
        <source>DDS with scope</source>
        <translation>DDS mit Oszilloskop</translation>
    </message>
    <message>
        <source>Mega328 board</source>
        <translation>Mega328-Board</translation>
    </message>
    <message>
        <source>PWM frequency</source>
        <translation>PWM-Frequenz</translation>
    </message>
    <message>
        <source>Port registers: bit n is pin Pn</source>
        <translation>Port-Register: Bit n ist Pin Pn</translation>
    </message>
    <message>
        <source>RP2040 board</source>
        <translation>RP2040-Board</translation>
    </message>
    <message>
        <source>Reset: button from RUN to GND</source>
        <translation>Reset: Taster von RUN nach GND</translation>
    </message>
    <message>
        <source>Tiny3216 board</source>
        <translation>Tiny3216-Board</translation>
    </message>
    <message>
        <source>USB: power and the serial line</source>
        <translation>USB: Strom und serielle Leitung</translation>
    </message>
    <message>
        <source>amplifier (op-amp)</source>
        <translation>Verstärker (OPV)</translation>
    </message>
    <message>
        <source>analogue output (PA6)</source>
        <translation>Analogausgang (PA6)</translation>
    </message>
    <message>
        <source>built-in subroutines</source>
        <translation>eingebaute Unterprogramme</translation>
    </message>
    <message>
        <source>built-in subroutines of the board</source>
        <translation>eingebaute Unterprogramme des Boards</translation>
    </message>
    <message>
        <source>crystal (PA1, PA2)</source>
        <translation>Quarz (PA1, PA2)</translation>
    </message>
    <message>
        <source>data-table access</source>
        <translation>Zugriff auf Datentabelle</translation>
    </message>
    <message>
        <source>direction, input or output</source>
        <translation>Richtung, Ein- oder Ausgang</translation>
    </message>
    <message>
        <source>flash access</source>
        <translation>Flash-Zugriff</translation>
    </message>
    <message>
        <source>functions by B  →</source>
        <translation>Funktionen nach B  →</translation>
    </message>
    <message>
        <source>further PWM frequencies,</source>
        <translation>weitere PWM-Frequenzen,</translation>
    </message>
    <message>
        <source>measure capacitance</source>
        <translation>Kapazität messen</translation>
    </message>
    <message>
        <source>measure frequency</source>
        <translation>Frequenz messen</translation>
    </message>
    <message>
        <source>measure resistance</source>
        <translation>Widerstand messen</translation>
    </message>
    <message>
        <source>on A0–A2</source>
        <translation>an A0–A2</translation>
    </message>
    <message>
        <source>on D11</source>
        <translation>an D11</translation>
    </message>
    <message>
        <source>on D2–D8,</source>
        <translation>an D2–D8,</translation>
    </message>
    <message>
        <source>on D9, D10</source>
        <translation>an D9, D10</translation>
    </message>
    <message>
        <source>on GP0–GP7</source>
        <translation>an GP0–GP7</translation>
    </message>
    <message>
        <source>on GP26–GP28</source>
        <translation>an GP26–GP28</translation>
    </message>
    <message>
        <source>on GP8, GP9</source>
        <translation>an GP8, GP9</translation>
    </message>
    <message>
        <source>on PA1–PA3</source>
        <translation>an PA1–PA3</translation>
    </message>
    <message>
        <source>on PA2, PA1, PD4</source>
        <translation>an PA2, PA1, PD4</translation>
    </message>
    <message>
        <source>on PA4, PA5, PA7, PB5</source>
        <translation>an PA4, PA5, PA7, PB5</translation>
    </message>
    <message>
        <source>on PC0–PC3,</source>
        <translation>an PC0–PC3,</translation>
    </message>
    <message>
        <source>on PC0–PC7</source>
        <translation>an PC0–PC7</translation>
    </message>
    <message>
        <source>on PD2, PD3</source>
        <translation>an PD2, PD3</translation>
    </message>
    <message>
        <source>output levels</source>
        <translation>Ausgangspegel</translation>
    </message>
    <message>
        <source>output modes</source>
        <translation>Ausgabemodi</translation>
    </message>
    <message>
        <source>pin states, read</source>
        <translation>Pin-Zustände, gelesen</translation>
    </message>
    <message>
        <source>programming pin and reset (PA0)</source>
        <translation>Programmier-Pin und Reset (PA0)</translation>
    </message>
    <message>
        <source>pull-up resistors on</source>
        <translation>Pull-up-Widerstände ein</translation>
    </message>
    <message>
        <source>register B selects:</source>
        <translation>Register B wählt:</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>scope AD0</source>
        <translation>Oszilloskop AD0</translation>
    </message>
    <message>
        <source>scope AD0/1</source>
        <translation>Oszilloskop AD0/1</translation>
    </message>
    <message>
        <source>scope, sine, DDS and</source>
        <translation>Oszilloskop, Sinus, DDS und</translation>
    </message>
    <message>
        <source>serial line to the USB adapter</source>
        <translation>serielle Leitung zum USB-Adapter</translation>
    </message>
    <message>
        <source>set B, then Gosub 250</source>
        <translation>erst B setzen, dann Gosub 250</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>Sinus</translation>
    </message>
    <message>
        <source>sweep</source>
        <translation>Wobbeln</translation>
    </message>
    <message>
        <source>sweep routines</source>
        <translation>Wobbel-Routinen</translation>
    </message>
    <message>
        <source>op-amp</source>
        <translation>OPV</translation>
    </message>
</context>
<context>
    <name>ui::OutputLineMenu</name>
    <message>
        <source>Text file (*.txt)|*.txt</source>
        <translation>Textdatei (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Save output...</source>
        <translation>Ausgabe speichern...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
</context>
<context>
    <name>ui::PlotExporter</name>
    <message>
        <source>Save picture...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>PNG picture (*.png)|*.png</source>
        <translation>PNG-Bild (*.png)|*.png</translation>
    </message>
    <message>
        <source>Save samples...</source>
        <translation>Messwerte speichern...</translation>
    </message>
    <message>
        <source>CSV table (*.csv)|*.csv</source>
        <translation>CSV-Tabelle (*.csv)|*.csv</translation>
    </message>
</context>
<context>
    <name>ui::PlotScale</name>
    <message>
        <source>%1 V</source>
        <translation>%1 V</translation>
    </message>
    <message>
        <source>%1 samples/div</source>
        <translation>%1 Werte/Div</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 s/div</source>
        <translation>%1 s/Div</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 ms/div</source>
        <translation>%1 ms/Div</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Volts</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>Values in volts from the board&apos;s ADC reference, where its voltage is known</source>
        <translation>Werte in Volt aus der ADC-Referenz der Platine, wo ihre Spannung bekannt ist</translation>
    </message>
    <message>
        <source>counts: the reference %1 has no known voltage</source>
        <translation>Zählwerte: die Spannung der Referenz %1 ist nicht bekannt</translation>
    </message>
    <message>
        <source>of this board</source>
        <translation>dieser Platine</translation>
    </message>
</context>
<context>
    <name>ui::TriggerControls</name>
    <message>
        <source>Trigger level: drag it up or down</source>
        <translation>Triggerpegel: nach oben oder unten ziehen</translation>
    </message>
    <message>
        <source>Trigger level</source>
        <translation>Triggerpegel</translation>
    </message>
    <message>
        <source>Waiting for the trigger (Esc stops)</source>
        <translation>Warte auf den Trigger (Esc hält an)</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>The trigger starts each sweep where the chosen trace crosses the level on the chosen edge; "Trigger" in the plot's menu switches it off</source>
        <translation>Der Trigger beginnt jeden Durchlauf dort, wo die gewählte Spur den Pegel mit der gewählten Flanke kreuzt; „Trigger“ im Menü des Plots schaltet ihn aus</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Trigger mode</source>
        <translation>Triggerart</translation>
    </message>
    <message>
        <source>Auto: free-runs when no edge comes within a sweep. Normal: waits for an edge. Single: one triggered sweep, then the plot stops</source>
        <translation>Auto: läuft frei, wenn binnen eines Durchlaufs keine Flanke kommt. Normal: wartet auf eine Flanke. Einzeln: ein getriggerter Durchlauf, dann hält der Plot an</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>Steigend</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>Fallend</translation>
    </message>
    <message>
        <source>Trigger edge</source>
        <translation>Triggerflanke</translation>
    </message>
    <message>
        <source>The edge that starts a sweep: the trace rising or falling through the level</source>
        <translation>Die Flanke, die einen Durchlauf beginnt: die Spur steigt oder fällt durch den Pegel</translation>
    </message>
    <message>
        <source>Trigger trace</source>
        <translation>Triggerspur</translation>
    </message>
    <message>
        <source>The trace whose edge starts a sweep</source>
        <translation>Die Spur, deren Flanke einen Durchlauf beginnt</translation>
    </message>
    <message>
        <source>Level </source>
        <translation>Pegel </translation>
    </message>
    <message>
        <source>The level the trace crosses, 0 to 255; the marker at the plot's right edge shows it and can be dragged</source>
        <translation>Der Pegel, den die Spur kreuzt, 0 bis 255; die Marke am rechten Rand des Plots zeigt ihn und lässt sich ziehen</translation>
    </message>
    <message>
        <source> % before</source>
        <translation> % davor</translation>
    </message>
    <message>
        <source>Share of the sweep before the trigger point</source>
        <translation>Anteil des Durchlaufs vor dem Triggerpunkt</translation>
    </message>
    <message>
        <source>How much of the sweep shows what came before the trigger point</source>
        <translation>Wie viel des Durchlaufs zeigt, was vor dem Triggerpunkt kam</translation>
    </message>
</context>
</TS>