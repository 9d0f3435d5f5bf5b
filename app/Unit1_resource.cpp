// The main form as designed: every value not listed keeps the class default.
#include "app/Unit1.h"

// Ties the form's events to TForm1's handlers as constant data, which TForm1's constructor reads
// in turn: Properties for the base form, then the event bindings, then Timer1. The animation
// counts ticks, not time, so Interval sets its speed: at 10 ms a ring step of 24 degrees, eased by
// 4 a tick, takes 6 ticks, about 60 ms at best. Designated initialisers must keep the order in
// which the members are declared.
const TForm1Resource Form1Resource = {
    .Form =
        {
            .Properties =
                {
                    .Left = 785,
                    .Top = 554,
                    .Width = 319,
                    .Height = 200,
                    .Caption = L"Form1",
                    .Color = clBtnFace,
                    .Font = {.Charset = DEFAULT_CHARSET,
                             .Color = clWindowText,
                             .Height = -11,
                             .Name = L"MS Sans Serif",
                             .Style = 0},
                    .OldCreateOrder = false,
                    .PixelsPerInch = 96,
                    .TextHeight = 13,
                },
            .OnShow = &TForm1::FormShow,
            .OnKeyDown = &TForm1::FormKeyDown,
            .OnKeyUp = &TForm1::FormKeyUp,
            .OnDestroy = &TForm1::FormDestroy,
            .OnDisplayChange = &TForm1::FormDisplayChange,
            .OnMove = &TForm1::FormMove,
        },
    .Timer1 =
        {
            .Interval = 10,
            .OnTimer = &TForm1::Timer1Timer,
            .DesignLeft = 40,
            .DesignTop = 24,
        },
};
