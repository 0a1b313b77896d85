'use strict';
// The preview's style: the toast's measures as Windows documents them, and
// colours near Windows 11's.

// The toast is as wide as Windows draws it; the page adds a margin around it.
const TOAST_WIDTH = 364;
const STAGE_WIDTH = TOAST_WIDTH + 2 * 16;

const STYLE = `
:root { color-scheme: dark; --desk: #202020; --card: #2c2c2c; --line: #3b3b3b; --text: #ffffff; --muted: #c5c5c5;
  --control: #383838; --control-line: #454545; --accent: #60cdff; --success: #0f7b0f; --critical: #c42b1c; --hole: #4a4a4a; }
:root[data-theme="light"] { color-scheme: light; --desk: #e8e8e8; --card: #f9f9f9; --line: #e5e5e5; --text: #1b1b1b;
  --muted: #5c5c5c; --control: #ffffff; --control-line: #d1d1d1; --accent: #005fb8; --hole: #d6d6d6; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--desk); font: 14px/20px "Segoe UI Variable Text", "Segoe UI", system-ui, sans-serif; color: var(--text); }
.stage { width: ${STAGE_WIDTH}px; padding: 16px; }
.toast { width: ${TOAST_WIDTH}px; background: var(--card); border: 1px solid var(--line); border-radius: 8px; overflow: hidden;
  box-shadow: 0 8px 16px rgba(0, 0, 0, 0.26); padding-bottom: 16px; }
.hero { display: block; width: ${TOAST_WIDTH}px; height: 180px; object-fit: cover; }
span.hero { background: var(--hole); }
.app-row { display: flex; align-items: center; gap: 8px; height: 40px; padding: 0 12px 0 16px; font-size: 12px; color: var(--muted); }
.app-icon { width: 16px; height: 16px; flex: none; border-radius: 2px; }
span.app-icon, span.logo, span.inline, span.button-icon { display: inline-block; background: var(--hole); }
.app-name { flex: 1; overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
.urgent { width: 16px; height: 16px; border-radius: 50%; background: var(--critical); color: #fff; font-weight: 700; text-align: center; line-height: 16px; }
.chrome { letter-spacing: 1px; }
.body { display: flex; gap: 12px; padding: 0 16px; }
.logo { width: 48px; height: 48px; flex: none; object-fit: cover; }
.logo.circle { border-radius: 50%; }
.texts { flex: 1; min-width: 0; }
.texts p, .adaptive { margin: 0; overflow: hidden; display: -webkit-box; -webkit-box-orient: vertical; overflow-wrap: anywhere; }
.title { font-weight: 600; color: var(--text); }
.text { color: var(--muted); }
.rest { max-height: 80px; overflow: hidden; }  /* four lines of 20px, together */
.attribution { font-size: 12px; color: var(--muted); margin-top: 4px !important; }
.inline { display: block; width: calc(100% - 32px); margin: 12px 16px 0; max-height: 180px; object-fit: contain; }
span.inline { height: 120px; }
.group { display: flex; gap: 8px; margin: 12px 16px 0; }
.subgroup { min-width: 0; }
.subgroup .inline { width: 100%; margin: 0; }
.inline.circle, .subgroup .inline.circle { width: 96px; height: 96px; margin: 12px auto 0; border-radius: 50%; object-fit: cover; }
.adaptive.caption, .adaptive.captionsubtle { font-size: 12px; }
.adaptive.captionsubtle, .adaptive.bodysubtle, .adaptive.basesubtle { color: var(--muted); }
.adaptive.base, .adaptive.basesubtle { font-weight: 600; }
.adaptive.subtitle { font-size: 20px; line-height: 28px; }
.adaptive.title { font-size: 28px; line-height: 36px; font-weight: 600; }
.progress { margin: 12px 16px 0; }
.progress p { margin: 0; }
.bar { height: 4px; border-radius: 2px; background: var(--control-line); margin: 6px 0 4px; overflow: hidden; }
.fill { display: block; height: 100%; background: var(--accent); border-radius: 2px; }
.fill.indeterminate { width: 40%; margin-left: 30%; }
.fill.bound { width: 100%; background: repeating-linear-gradient(45deg, var(--accent) 0 6px, transparent 6px 12px); }
.progress-labels { display: flex; justify-content: space-between; font-size: 12px; color: var(--muted); }
.inputs { margin: 12px 16px 0; display: flex; flex-direction: column; gap: 8px; }
.input-title { margin: 0 0 4px; font-size: 12px; }
.textbox-row { display: flex; gap: 8px; }
.textbox, .combo { flex: 1; display: block; height: 32px; padding: 5px 10px; background: var(--control); border: 1px solid var(--control-line);
  border-bottom-color: var(--muted); border-radius: 4px; overflow: hidden; white-space: nowrap; }
.placeholder { color: var(--muted); }
.combo::after { content: "\\2304"; float: right; }
.buttons { display: flex; gap: 8px; margin: 12px 16px 0; }
.button, .send { display: flex; align-items: center; justify-content: center; gap: 6px; min-height: 32px; padding: 4px 8px;
  background: var(--control); border: 1px solid var(--control-line); border-radius: 4px; text-align: center; min-width: 0; }
.button { flex: 1; }
.send { flex: none; min-width: 32px; }
.button.success, .send.success { background: var(--success); border-color: var(--success); color: #fff; }
.button.critical, .send.critical { background: var(--critical); border-color: var(--critical); color: #fff; }
.button-icon { width: 16px; height: 16px; flex: none; }
.label { overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }
.scenario-incomingCall .body { flex-direction: column; align-items: center; text-align: center; }
.scenario-incomingCall .logo { width: 96px; height: 96px; }
.scenario-incomingCall .button.with-icon { flex-direction: column; min-height: 64px; }
.scenario-incomingCall .button-icon { width: 24px; height: 24px; }
.expand { margin: 8px 16px 0; text-align: right; color: var(--muted); font-size: 16px; }
.group-header { margin: 0 0 8px; font-size: 14px; font-weight: 600; }
.context-menu { margin-top: 12px; width: 220px; background: var(--card); border: 1px solid var(--line); border-radius: 8px; padding: 4px; }
.context-menu p { margin: 4px 8px; font-size: 12px; color: var(--muted); }
.context-menu ul { list-style: none; margin: 0; padding: 0; }
.context-menu li { padding: 6px 8px; border-radius: 4px; }
.behaviour { margin: 10px 0 0; font-size: 12px; color: var(--muted); }
.problems { margin-top: 16px; padding: 10px 12px; border-left: 3px solid var(--critical); background: var(--card); font-size: 12px; }
.problems h2 { margin: 0 0 6px; font-size: 13px; }
.problems ul { margin: 0; padding-left: 16px; }
.problems code { font-family: Consolas, monospace; }
.malformed { font-size: 13px; }
`;

module.exports = { STYLE, STAGE_WIDTH };
