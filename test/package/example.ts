// Compiled by the package test against the installed package's declarations.
import { registerForNotifications, appLaunchedViaToast, sendNotification, clearNotifications } from 'bramlith';
import { toastXml } from 'bramlith/toast-xml';
import { enterMultithreadedApartment } from 'bramlith/com-apartment';
import * as centre from 'bramlith/simulated';

const apartment: number = enterMultithreadedApartment();
const registered: number = registerForNotifications('com.example.typed', 'Typed', '');
const launch: number = appLaunchedViaToast((launchArguments: string) => console.log(launchArguments));
const xml: string = toastXml({ title: 'Hi', body: ['one', 'two'], buttons: [{ content: 'Go', arguments: 'go' }], launch: 't' });
const shown: number = sendNotification(xml, 't', () => console.log('clicked'));
const cleared: void = clearNotifications();
const clicks: number[] = centre.clickAll(['t', null]);
const firstXml: string | undefined = centre.shownToasts()[0]?.xml;
centre.fail('Show', -2147467259, { skip: 1 });
console.log(apartment, registered, launch, shown, cleared, clicks, firstXml);
