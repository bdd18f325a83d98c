<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>app::FoundPorts</name>
    <message>
        <source>No serial number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: named by its USB socket, as an identical one is plugged in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, also %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now %1, also %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app::TForm1</name>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program&apos;s lines. A command button adds its line before the selected line; Delete removes the selected line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for A = to D =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number that A =, B =, C = and D = put into their line: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for Pout = to Pulldown =</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number that Pout =, Pdir=, Pullup = and Pulldown = put into their line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for PWM1 = to A = A Or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number that PWM1 =, PWM 2 =, A = A And and A = A Or put into their line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for the delays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long Delay µs =, Delay ms =, Delay s = and Delay min = wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label for Label L to If A=B Goto L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The label that Goto L, Gosub L and If A=B Goto L jump to; Label L puts the number of the label it made here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label for If A&gt;B Goto L to D*Goto L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The label that If A&gt;B Goto L, If A&lt;B Goto L, C*Goto L and D*Goto L jump to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text for Rem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of the remark that Rem adds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a program (.pbas) or a data table (.dat) chosen in a file dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves the program (.pbas) or the data table (.dat) into a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts a new, empty program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads the program into the board and runs it; the output line shows what it prints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads the program into the board&apos;s EEPROM, where it stays after a reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the board&apos;s program (sends I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board&apos;s program goes on (sends J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the board&apos;s program prints, and the state of the port. The context menu copies, saves or clears it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number for Input A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter sends this number to the board&apos;s program, which waits for it at Input A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The kind of board: Pico, Nano, Tiny or CH32</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The serial port of the board, COM1: to COM15:, a device, or SIM: for the built-in virtual board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the line %1 to the program, before the selected line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the line %1 to the program, before the selected line, with the value from the field %2 at the end of its row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds %1, a new label, to the program before the selected line; its number goes into the field %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds %1, a remark with the text from the field %2, to the program before the selected line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lab panel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board&apos;s registers, inputs and pins, the setters, the plot and the signal generator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for Pout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for Pdir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for Pullup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for Pulldown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for PWM1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value for PWM2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM1 duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM2 duty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADC reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat (s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time per division (s/div)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the board&apos;s program from the lab panel (sends I)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The board&apos;s program goes on, from the lab panel (sends J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins of the Pico board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins of the Nano board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins of the Tiny board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins of the CH32 board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty grid; no sweep yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min %2, max %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 high in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open samples...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV table (*.csv)|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear cursors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pico board, RP2040. Pins: P0 to P7 on GP0 to GP7; PWM1 on GP8, PWM2 on GP9; AD0 on GP26, AD1 on GP27, AD2 on GP28. Reset: a button from RUN to GND. USB: power and the serial line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 250 kHz divided by a divisor of 1 to 250; Gosub 241, 3.3 V regulator; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nano board, Mega328. Pins: P0 to P6 on D2 to D8, P7 on D11; PWM1 on D9, PWM2 on D10; AD0 to AD2 on A0 to A2. Port registers, bit n is pin Pn: Pout, output levels; Pdir, direction, input or output; Pin, pin states, read; Pullup, pull-up resistors on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 0 = 30 Hz, 1 = 120 Hz, 2 = 490 Hz, 3 = 3.9 kHz, 4 = 31 kHz; Gosub 241, ADC reference, 0 = 1.1 V, 1 = Ext (AREF), 2 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiny board, Tiny3216. Pins: P0 to P3 on PC0 to PC3, P4 to P7 on PA4, PA5, PA7 and PB5; PWM; AD0 to AD2 on PA1 to PA3; DA, analogue output, on PA6; UPDI, programming pin and reset, on PA0; TxD and RxD, serial line to the USB adapter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in subroutines: Gosub 240, PWM frequency, 0 = 78.1 kHz, 1 = 39.1 kHz, 2 = 19.5 kHz, 3 = 9.8 kHz, 4 = 4.9 kHz, 5 = 1.2 kHz, 6 = 305 Hz, 7 = 76 Hz; Gosub 241, ADC reference, 0 = 0.55 V, 1 = 1.1 V, 2 = 1.5 V, 3 = 2.5 V, 4 = 4.3 V, 5 = VDD; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH32 board, CH32V003F4P6, with an operational amplifier. Pins: P0 to P7 on PC0 to PC7; PWM1 on PD2, PWM2 on PD3; AD0 on PA2, AD1 on PA1, AD2 on PD4; SWIO, TxD, RxD and Reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in subroutines, Gosub 240 to 255: Gosub 240, PWM frequency, 187.5 kHz divided by 1 to 187; Gosub 242, scope AD0; Gosub 243, scope AD0/1; Gosub 244, sine; Gosub 245, DDS with scope; Gosub 246, sweep; Gosub 241, 247 to 249 and 251 to 255, further PWM frequencies, scope, sine, DDS and sweep routines; Gosub 250, functions selected by register B: flash access, data-table access, output modes, amplifier (op-amp), measure resistance, measure capacitance, measure frequency, reset, crystal (PA1, PA2). Set B, then Gosub 250.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts the readout: asks A, B, C, D, E, F, G and H once a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops the readout; the values shown stay as last read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register A as last read (asks A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register B as last read (asks B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register C as last read (asks C)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register D as last read (asks D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pins P0 to P7 as last read, one bit each (asks H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analogue input AD0 as last read, 0 to 255 (asks E)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analogue input AD1 as last read, 0 to 255 (asks F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analogue input AD2 as last read, 0 to 255 (asks G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends R and the number: sets register A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends S and the number: sets register B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends T and the number: sets register C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends U and the number: sets register D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends L and the number: sets the port&apos;s outputs P0 to P7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends K and the number: sets the port&apos;s direction
(a 1 bit makes its pin an output)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends M and the number: pull-ups on the pins whose bits are 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends N and the number: pull-downs on the pins whose bits are 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends O and the number: sets PWM output 1 (0 to 255)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends P and the number: sets PWM output 2 (0 to 255)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number A= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number B= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number C= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number D= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number Pout= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number Pdir= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number Pullup= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number Pulldown= sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number PWM1 sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number PWM2 sends: decimal, 0x hexadecimal or 0b binary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends I: stops the program on the board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends J: the program on the board goes on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends O and the position at every move: PWM output 1 (0 to 255)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends P and the position at every move: PWM output 2 (0 to 255)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends W and the position: the ADC reference (Nano and Tiny only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends V and the board&apos;s setting for the position: the PWM frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM output 1 as its slider set it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM output 2 as its slider set it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The ADC reference its slider set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PWM frequency its slider set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a sine to the board&apos;s signal generator;
the readout pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a rectangle (0, then 255) to the board&apos;s signal generator;
the readout pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends Q and 257 values of a triangle to the board&apos;s signal generator;
the readout pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends Q and the data table (the last Plotter sweep or an opened .dat file)
to the board&apos;s signal generator; the readout pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plots the numbers the board prints, one a line, and keeps 256 of them as the data table.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plots the pairs of numbers the board prints as two traces.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plots the pairs of numbers the board prints: the first up, the second across.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plots the bits of the numbers the board prints as the traces P0 to P7.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks E for AD0 at every sample and plots it.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks F for AD1 at every sample and plots it.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks E and F at every sample: AD0 black, AD1 red; the readout runs on.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks E, F and G at every sample: AD0 black, AD1 red, AD2 green; the readout runs on.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks H for the pins at every sample and plots them as the traces P0 to P7.
Esc or a menu item stops the plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat time in seconds: the wait after each sweep before the next;
0 draws one sweep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds per grid column for AD0 to Port 0...7: 50 samples a column
(0,2 s: one sample every 4 ms, a sweep of 2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right-click: Save picture... or Save samples...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the board to print numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused: On resumes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::AnalogueRow</name>
    <message>
        <source>Hold %1 at a level of your own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AD0 carries the waveform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 follows PWM%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 automatic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::BoardPanelWindow</name>
    <message>
        <source>Virtual board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PWM outputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analogue inputs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins and signals</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::MemoryGrid</name>
    <message>
        <source>Data memory; the marked cell is the one [B+] reads and writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the cell that [B+] reads and writes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::PinLeds</name>
    <message>
        <source>Round: output, square: input. Click an input to drive it high, low, or let it go.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pull-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pull-down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>held L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up+dn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pull up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pull dn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::PrintedView</name>
    <message>
        <source>Printed lines</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::ProgramView</name>
    <message>
        <source>Board program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program stored in the board; the line about to run is selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::RegisterView</name>
    <message>
        <source>empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Return addresses, the next one first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>board_panel::RunControls</name>
    <message>
        <source>Full speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the program (as &quot;I&quot; does)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run one instruction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go on (as &quot;J&quot; does)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructions a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::CoreTexts</name>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: the file is larger than %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no samples file: it is larger than %2 KiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more rows than a sweep of %1 has (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 columns where the header has %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in column &quot;Time (ms)&quot; is not a time in ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the time %1 lies before the row above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in column &quot;Index&quot; where %2 belongs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in column %2 is not a whole number from 0 to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header %1 is not one that &quot;Save samples...&quot; writes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an empty line among the samples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label number %1 is out of range: labels go from 0 to 255</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a serial line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (another program holds the port)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the board takes no data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not be opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stopped taking data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer from the board</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>does not take the line settings (1,000,000 baud, 8N1, raw)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>runs at %1 baud, not at 1,000,000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>does not run at 1,000,000 baud</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; waiting for it to come back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device went away (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device went away</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No port given: choose one in the port box or type its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such serial port on this machine (kestrum-ports lists them)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the virtual board is not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a device: type a name under /dev (ttyUSB0) or a path (/dev/ttyUSB0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestrum&apos;s udev rule (60-kestrum.rules, see the README) lets the user at the seat open the boards&apos; ports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your user to the group that owns the port (ls -lL shows it) with sudo usermod -aG GROUP $USER, and log in again. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port belongs to the group %1, which is not one to join. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its group, %1, may not read and write it either. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port belongs to the group %1: add your user to it (sudo usermod -aG %2 $USER) and log in again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::OutputLineMenu</name>
    <message>
        <source>Text file (*.txt)|*.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save output...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ui::PlotExporter</name>
    <message>
        <source>Save picture...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG picture (*.png)|*.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save samples...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV table (*.csv)|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
