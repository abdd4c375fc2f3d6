/*
 * Swaps the interface texts to Chinese when the root's flag is 1; with no root or another value
 * the English defaults of the header stay.
 */
#include "storage/SysLanManager.h"

#include "app/GameFacade.h"
#include "engine/core/Instances.h"

SysLanManager& SysLanManager::Instance() { return eng::ProcessInstance<SysLanManager>::get(); }

void SysLanManager::OnInit() {
    if (GameFacade* root = facade(); root && root->isChineseLanguge == 1) SetCH();
}

// A text added to the header needs its line here too, or it stays English in Chinese. Nothing here
// switches back to English.
void SysLanManager::SetCH() {
    classic = "经典模式";
    rotate = "旋转模式";
    setting = "用户服务条款";
    congratulation = "恭喜通关";
    next = "下一关";
    ok = "确定";
    comment = "立即评论";
    noThank = "不了谢谢";
    easy = "A";
    medium = "B";
    hard = "C";
    expert = "D";
    master = "E";
    classicMode = "经典";
    rotateMode = "旋转";
    hint = "提示";
    skip = "略过";
    last = "上次";
    dragPut = "拖动放置";
    clickRotate = "点击旋转";
    saveFailed = "暂时无法保存进度";
    allHintsShown = "提示已全部显示";
    piecesInTray = "拼块都在托盘里";
    stageLocked = "请先完成上一关";
    stageNotLoaded = "本关卡无法载入";
}
