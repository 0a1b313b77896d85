// Compiled by the package test against the installed package's declarations.
import {
  registerForNotifications, appLaunchedViaToast, sendNotification, clearNotifications, isSupported, activatorClsid,
  notificationSetting, updateNotification, removeNotification, removeNotificationGroup, NotificationSetting,
  DismissalReason, results, describeResult, diagnose, userNotificationState, UserNotificationState,
  notificationHistory, scheduleNotification, scheduledNotifications, unscheduleNotification, unregisterForNotifications,
  Toast, onActivated, BramlithError,
} from 'bramlith';
import type { Diagnosis, DiagnosisFinding, HistoryToast, ScheduledToast, ToastActivation, ToastSoundOutcome } from 'bramlith';
import type { UserInput } from 'bramlith';
import { toastXml } from 'bramlith/toast-xml';
import { enterMultithreadedApartment } from 'bramlith/com-apartment';
import { checkToastXml, renderToastHtml, renderToastPng } from 'bramlith/preview';
import { fetchToastImages, pruneToastImages } from 'bramlith/web-images';
import type { DroppedImage, FetchedImage } from 'bramlith/web-images';
import * as centre from 'bramlith/simulated';

declare const maybeImage: string | undefined;
declare const maybeScript: string | undefined;

const supported: boolean = isSupported();
const apartment: number = enterMultithreadedApartment();
const registered: number = registerForNotifications('com.example.typed', 'Typed', '', {
  activatorClsid: activatorClsid('com.example.typed'),
  launchArguments: maybeScript === undefined ? undefined : [maybeScript],
});
const launch: number = appLaunchedViaToast((launchArguments: string, input: UserInput) => console.log(launchArguments, input));
const xml: string = toastXml({
  title: 'Hi', body: ['one', 'two'], image: maybeImage, launch: 't',
  inputs: [{ id: 'reply', placeholder: maybeImage }], buttons: [{ content: 'Go', arguments: 'go', inputId: 'reply' }],
});
const shown: number = sendNotification(xml, 't', (input: UserInput) => console.log(input['reply']));
const cleared: void = clearNotifications();
const clicks: number[] = centre.clickAll(['t', null, ['go', { reply: 'yes' }]]);
const held: number = centre.click('t', { reply: 'yes' });
const commandLine: string | null | undefined = centre.starts()[0]?.commandLine;
const firstXml: string | undefined = centre.shownToasts()[0]?.xml;
centre.fail('Show', -2147467259, { skip: 1 });
const looped: Array<string | null> = centre.sounds().filter((sound) => sound.loop && sound.bytes.length > 0).map((sound) => sound.stoppedBy);
console.log(looped);
centre.reset({ keepRegistry: true });
centre.reset();
console.log(supported, apartment, registered, launch, shown, cleared, clicks, held, commandLine, firstXml);

const problems: Array<{ code: string; line: number }> = checkToastXml(xml);
const page: string = renderToastHtml(xml, { appName: 'Typed', theme: 'light', view: 'centre', appIcon: maybeImage });
const picture: Promise<Uint8Array> = renderToastPng(xml, { scale: 2, chromium: maybeScript });
const drawn: string = centre.preview(-1, { theme: 'dark' });
console.log(problems, page, picture, drawn);

const enabled: boolean = notificationSetting() === NotificationSetting.Enabled;
const download: number = sendNotification(xml, 'download', () => {}, {
  windowsTag: 'download-1', group: 'downloads', data: { progressValue: '0' }, suppressPopup: false,
  expirationTime: new Date(), onDismissed: (reason: number) => console.log(reason === DismissalReason.TimedOut),
  onFailed: (hresult: number) => console.log(hresult),
});
const moved: number = updateNotification('download-1', { progressValue: '0.5' }, { group: 'downloads', sequenceNumber: 2 });
const removed: number = removeNotification('download-1', 'downloads') + removeNotificationGroup('downloads');
const outcome: 'applied' | 'ignoredAsOlder' | 'notFound' | undefined = centre.updates()[0]?.outcome;
const dismissed: number = centre.dismiss(-1, DismissalReason.UserCanceled) + centre.failShown(0, -2147467259);
centre.setNotificationSetting(NotificationSetting.DisabledForUser);
const removedTags: Array<string | null> = centre.removals().map((removal) => removal.windowsTag);
const expires: Date | null | undefined = centre.shownToasts()[0]?.expirationTime;
console.log(enabled, download, moved, removed, outcome, dismissed, removedTags, expires);

const diagnosis: Diagnosis = diagnose({ xml, tag: 't' });
const errors: DiagnosisFinding[] = diagnose().findings.filter((finding) => finding.severity === 'error');
const quiet: boolean = userNotificationState() === UserNotificationState.QuietTime;
const urgent: number = sendNotification(xml, 'call', () => {}, { windowsTag: 'call', group: null, priority: 'high' });
const alone: number = removeNotification('call', null) + updateNotification('call', {}, { group: null });
centre.setUserNotificationState(UserNotificationState.QuietTime);
centre.setElevated(true);
centre.setSessionId(0);
centre.setApartment(-2147221008);
centre.setRegistryValue('SOFTWARE\\Classes\\AppUserModelId\\com.example.typed', 'DisplayName', null);
const priority: 'default' | 'high' | null | undefined = centre.shownToasts()[0]?.priority;
console.log(diagnosis.ok, errors, quiet, urgent, alone, priority);

const history: HistoryToast[] | number = notificationHistory();
const launches: string[] = Array.isArray(history) ? history.map((toast) => toast.launchArguments) : [];
const reminded: number = scheduleNotification(xml, new Date(Date.now() + 60000), { id: 'r-1', group: null, suppressPopup: true });
const pending: ScheduledToast[] | number = scheduledNotifications();
const dropped: number = unscheduleNotification('r-1') + unregisterForNotifications() + unregisterForNotifications('com.example.typed');
const due: Date | undefined = centre.scheduled()[0]?.deliveryTime;
const deliveredNow: number = centre.deliverScheduled('r-1');
centre.reset({ keepRegistry: true, keepCentre: true });
console.log(launches, reminded, pending, dropped, due, deliveredNow);

const disabled: -2143420143 = results.WPN_E_NOTIFICATION_DISABLED;
const words: string = describeResult(download === results.S_OK ? 0 : download);
console.log(disabled, words);

const chat = new Toast({ title: 'Ada', launch: 'open', buttons: [{ content: 'Like', arguments: 'like' }] }, { group: 'chats', priority: 'high' });
chat.on('activated', (click: ToastActivation) => console.log(click.arguments, click.userInput['reply'], click.actionIndex ?? click.element));
chat.once('dismissed', (reason) => console.log(reason + 1));
const heard: number = chat.listenerCount('activated');
console.log(heard);
chat.on('dismissed', (reason: number) => console.log(reason === DismissalReason.UserCanceled));
chat.on('failed', (error: BramlithError) => console.log(error.code, error.hresult));
onActivated(({ arguments: args, userInput }) => console.log(args, userInput));
try {
  chat.show();
  chat.update({ progressValue: '1' }, { sequenceNumber: 2 });
  chat.remove();
} catch (error) {
  if (error instanceof BramlithError) console.log(error.code);
}
const ringing = new Toast({ title: 'Call', scenario: 'incomingCall', buttons: [{ content: 'Answer', arguments: 'answer' }] },
  { sound: { file: 'C:\\app\\ring.wav', loop: true, when: 'banner' } });
ringing.on('sound', ({ played, reason }: ToastSoundOutcome) => console.log(played || reason === 'do-not-disturb'));
const fromXml: Toast = new Toast('<toast/>');
console.log(fromXml.windowsTag, fromXml.group);

const fetched: Promise<{ xml: string; images: FetchedImage[]; dropped: DroppedImage[] }> =
  fetchToastImages('<toast/>', { maxBytes: 1024, allowHttp: false, onFailure: 'keep', signal: new AbortController().signal });
fetched.then(({ dropped }) => console.log(dropped.map((image) => image.reason)));
const pruned: { removed: string[]; kept: number } = pruneToastImages({ maxAgeMs: 0 });
console.log(pruned.kept);
