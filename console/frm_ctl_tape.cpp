// The console's tape buttons.

#include "console/frm_ctl.h"
#include "console/mdl_m_tape.h"
#include "core/app_state.h"
#include "core/route_session.h"

#include <QPushButton>

// Needs the group and the four buttons to exist already, since the tape keeps their pointers and
// later enables or disables them.
void frmCtl::createTape()
{
    tape_ =
        std::make_unique<mdlM_Tape>(state_.tape, state_.settings.options, backEnds_.sound, backEnds_.speech,
                                    TapeControls{grpM_Tape_, {cmdTapeBack_, cmdTapeNext_, cmdTapeStop_, cmdTapeSet_}});
    connect(cmdTapeBack_, &QPushButton::clicked, this, &frmCtl::cmdTapeBack_Click);
    connect(cmdTapeNext_, &QPushButton::clicked, this, &frmCtl::cmdTapeNext_Click);
    // Stop does not go through the session's turn as back and next do, so it can silence speech
    // while a step is still under way.
    connect(cmdTapeStop_, &QPushButton::clicked, this, [this] { tape_->StopSpeech(); });
    connect(cmdTapeSet_, &QPushButton::clicked, this, [this] { tape_->ShowVoiceDlg(this); });
}

void frmCtl::cmdTapeNext_Click()
{
    announce(StepDirection::Forward);
}

void frmCtl::cmdTapeBack_Click()
{
    announce(StepDirection::Back);
}

// The link test follows every press, also one that did not move at an end.
void frmCtl::announce(StepDirection direction)
{
    // Each path must end in `done`, which gives the turn back: either stepWithin receives it or it
    // is called here.
    session_.inTurn([this, direction](const RouteSession::Done& done) {
        // Runs after the tape has moved, so the flag tested is that of the record now in front. A
        // flag of 1 makes the route step the same way within the same turn.
        const auto linked = [this, direction, done] {
            if (tape_->GetLinkFlag(tape_->GetTapePos()) == 1)
                session_.stepWithin(direction, done);
            else
                done();
        };
        if (direction == StepDirection::Forward)
            tape_->TapeNext(linked);
        else
            tape_->TapeBack(linked);
    });
}
