#include "form1.h"

#include "handlers.h"

namespace sprintaro {

Form1::Form1() {
    // The start bar covers every car that passes it, and car 1 runs over the finish line while
    // the others run beneath it.
    window.stackFrontToBack({&Sieger, &Label4, &Label3, &Label2, &Label1, &Shape1, &Auto1,
                             &Ziellinie, &Line6, &Line5, &Line4, &Line3, &Line2, &Zielflagge,
                             &Auto4, &Auto3, &Auto2});
    B_Start.onClick([this] { B_Start_Click(*this); });
    Timer.onTimer([this] { Timer_Timer(*this); });
    Zieleinfahrt.onTimer([this] { Zieleinfahrt_Timer(*this); });
    Siegerehrung.onTimer([this] { Siegerehrung_Timer(*this); });
}

} // namespace sprintaro
